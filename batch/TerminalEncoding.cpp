// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/TerminalEncoding.h"

#include "base/SystemLocale.h"

namespace viscofit::batch {

using namespace viscofit::report;

// Turns the answer of one terminal check into a report encoding, with code page 932 as the
// fallback.
ReportEncoding TerminalReportEncoding(int fd) {
    return base::IsUtf8Terminal(fd) ? ReportEncoding::Utf8 : ReportEncoding::CodePage932;
}

} // namespace viscofit::batch

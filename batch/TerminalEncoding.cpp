// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/TerminalEncoding.h"

#include <langinfo.h>
#include <locale.h>
#include <string_view>
#include <unistd.h>

namespace viscofit::batch {

using namespace viscofit::report;

ReportEncoding TerminalReportEncoding(int fd) {
    if (::isatty(fd) == 0)
        return ReportEncoding::CodePage932;
    bool utf8 = false;
    // A locale object of its own: the process's global locale stays as it is.
    if (const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0))) {
        utf8 = std::string_view(nl_langinfo_l(CODESET, locale)) == "UTF-8";
        freelocale(locale);
    }
    return utf8 ? ReportEncoding::Utf8 : ReportEncoding::CodePage932;
}

} // namespace viscofit::batch

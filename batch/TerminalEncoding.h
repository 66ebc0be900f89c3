// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportFormat.h"

namespace viscofit::batch {

// The encoding in which a report written to file descriptor fd is readable: UTF-8 when fd is
// a terminal and the user's locale (LC_ALL, LC_CTYPE or LANG) encodes text in UTF-8, or on
// Windows a console whose output code page is UTF-8, else code page 932. A pipe or a file always gets code
// page 932, the bytes a program expects.
report::ReportEncoding TerminalReportEncoding(int fd);

} // namespace viscofit::batch

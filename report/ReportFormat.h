// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace viscofit::report {

// How the report stores its one character outside ASCII, the degree-Celsius sign of the second
// heading line. Code page 932 is the report's own encoding; UTF-8 only serves reading a report
// in a UTF-8 terminal or editor, and only viscofit-batch asks for it.
enum class ReportEncoding { CodePage932, Utf8 };

// What the numbers and the one non-ASCII character of a report look like. A program's main
// takes the separator from the locale; every step below is handed it.
struct ReportFormat {
    char decimalSeparator = '.';
    ReportEncoding encoding = ReportEncoding::CodePage932;
};

} // namespace viscofit::report

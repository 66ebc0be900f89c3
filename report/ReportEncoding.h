// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the report stores its one character outside ASCII, the degree-Celsius sign of the second
// heading line. Code page 932 is the report's own encoding; UTF-8 only serves reading a report
// in a UTF-8 terminal or editor, and only viscofit-batch asks for it.

namespace viscofit::report {

enum class ReportEncoding { CodePage932, Utf8 };

// Program-wide, as DecimalSeparator is.
inline ReportEncoding ResultsEncoding = ReportEncoding::CodePage932;

} // namespace viscofit::report

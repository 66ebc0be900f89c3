// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ReportFormat.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace viscofit::batch {

// What viscofit-batch takes from where it runs; its main reads them from the locale and the
// terminal.
struct BatchEnvironment {
    // Of every number read and written, unless the options choose another.
    char decimalSeparator = '.';
    // Of a report for standard output, unless the options choose another.
    report::ReportEncoding standardOutputEncoding = report::ReportEncoding::CodePage932;
};

// viscofit-batch with the arguments after the program name. Each input is read, fitted by the
// calculation command through a BatchWindow and reported by the report writer, so a report
// holds the same bytes as the window program's for the same texts. Standard input ("-") is
// read from `in`; help and version go to `out`, messages to `err`; a report for standard
// output goes where the report writer puts it, file descriptor 1. A report written to a file
// is in code page 932 unless the options choose its encoding. Returns the exit status
// (ExitCode), the highest one reached over the inputs.
int RunBatch(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
             std::ostream& err, const BatchEnvironment& environment = {});

} // namespace viscofit::batch

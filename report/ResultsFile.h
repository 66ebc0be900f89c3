// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/ProgramMessages.h"
#include "base/TextFile.h"
#include "report/ReportFormat.h"

#include <span>
#include <string_view>

namespace viscofit::report {

inline constexpr const char* CannotWriteMessage = "Can not write results to file";

// One data line of the report.
struct ReportRow {
    double shearRate;
    double temperature;
    double viscosity;
    double fittedViscosity;
    double differencePercent;
};

// What the report prints: the data lines in order and the six coefficients.
struct ReportContent {
    std::span<const ReportRow> rows;
    double a0, a1, a11, a2, a22, a12;
};

// Writes the report to the file named fileName (an empty name is standard output) through
// file. When the file cannot be created, or must be written in place (no temporary file can be
// made beside it) and there is no room for the whole report, shows CannotWriteMessage, leaves
// no file open and the old one as it was, and returns false; file.LastFailure() says why. A
// failed write or close throws IoError, and the file is closed at once: a file that replaces
// another is dropped and the old one stays as it was.
bool WriteReport(base::TextFile& file, std::string_view fileName, const ReportContent& content,
                 const ReportFormat& format, base::ProgramMessages& messages);

} // namespace viscofit::report

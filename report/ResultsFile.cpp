// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ResultsFile.h"

#include "base/IoError.h"
#include "report/FixedField.h"
#include "report/NumberConversions.h"

#include <string>
#include <string_view>

namespace viscofit::report {

using namespace viscofit::base;

namespace {

// Lays out one viscosity report as lines of text and sends them through a TextFile. WriteReport
// opens the file, writes the two headings, one line per row and the coefficients, then closes it.
// One FieldLine serves the second heading, the rows and the coefficients in turn, so it has to be
// cleared before each use. A file that cannot be created, or has no room to be written in place,
// gives a message and false; other failures leave as IoError, after the file is abandoned.
constexpr std::string_view FirstHeading =
    "      Shear Rate     Temperature   Viscosity   Viscosity(Calc.) Difference";
// The units, on both sides of the degree-Celsius sign.
constexpr std::string_view UnitsBeforeDegrees = "        1/sec             ";
constexpr std::string_view UnitsAfterDegrees = "        gf.s/cm2      gf.s/cm2          %";

void SecondHeading(FieldLine& line, ReportEncoding encoding) {
    // The sign takes three bytes in UTF-8 and two in code page 932, so this line's length in bytes
    // depends on the encoding.
    const std::string_view degreeCelsius = encoding == ReportEncoding::Utf8 ? "\xE2\x84\x83" : "\x81\x8E";
    line.clear();
    line += UnitsBeforeDegrees;
    line += degreeCelsius;
    line += UnitsAfterDegrees;
}

constexpr std::uint8_t FieldWidth = 12;

void CheckIo(TextFile& file) {
    // Abandon comes before the throw, so no file stays open while the exception travels.
    // LastFailure is read after it and must still hold the failure.
    if (file.TakeIoResult() != IoCode::None) {
        file.Abandon();
        throw IoError(file.LastFailure());
    }
}

void WriteLine(TextFile& file, std::string_view text) {
    file.Write(text);
    file.WriteLineEnd();
    CheckIo(file);
}

// With every field 12 wide, the columns end at 15, 29, 43, 57 and 71.
void DataLine(FieldLine& line, const ReportRow& row, char separator) {
    line.clear();
    line += "   ";
    AppendFixedField(line, FieldWidth, 1, row.shearRate, separator);
    line += "  ";
    AppendFixedField(line, FieldWidth, 1, row.temperature, separator);
    line += "  ";
    AppendFixedField(line, FieldWidth, 4, row.viscosity, separator);
    line += "  ";
    AppendFixedField(line, FieldWidth, 4, row.fittedViscosity, separator);
    line += "  ";
    AppendFixedField(line, FieldWidth, 2, row.differencePercent, separator);
}

} // namespace

bool WriteReport(TextFile& file, std::string_view fileName, const ReportContent& content,
                 const ReportFormat& format, ProgramMessages& messages) {
    file.Bind(fileName);
    file.Rewrite();
    if (file.TakeIoResult() != IoCode::None) {
        file.Abandon();
        messages.ShowMessage(CannotWriteMessage);
        return false;
    }

    FieldLine line;
    WriteLine(file, "");
    WriteLine(file, "");
    WriteLine(file, FirstHeading);
    SecondHeading(line, format.encoding);
    WriteLine(file, line.View());
    for (const ReportRow& row : content.rows) {
        DataLine(line, row, format.decimalSeparator);
        WriteLine(file, line.View());
    }
    WriteLine(file, "");
    WriteLine(file, "");

    const struct {
        std::string_view prefix;
        double value;
    } coefficients[] = {
        {"              A0  = ", content.a0},  {"              A1  = ", content.a1},
        {"              A11 = ", content.a11}, {"              A2  = ", content.a2},
        {"              A22 = ", content.a22}, {"              A12 = ", content.a12},
    };
    // The prefixes are padded to 20 characters, so the values start in one column.
    for (const auto& coefficient : coefficients) {
        line.clear();
        line += coefficient.prefix;
        line += GeneralText(coefficient.value, format.decimalSeparator).View();
        WriteLine(file, line.View());
    }

    file.Close();
    // A failure may show only at the close, so true is returned only after this check.
    if (file.TakeIoResult() != IoCode::None) {
        file.Abandon();
        // A report to be written in place that there was no room for is left as it was: as if
        // it could not be created.
        if (file.LastFailure().refusal == FileRefusal::NoRoomInPlace) {
            messages.ShowMessage(CannotWriteMessage);
            return false;
        }
        throw IoError(file.LastFailure());
    }
    return true;
}

} // namespace viscofit::report

// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ResultsFile.h"

#include "engine/FitState.h"
#include "report/FixedField.h"
#include "report/IoError.h"
#include "report/NumberConversions.h"
#include "report/ReportEncoding.h"

#include <string>
#include <string_view>

namespace {

constexpr std::string_view FirstHeading =
    "      Shear Rate     Temperature   Viscosity   Viscosity(Calc.) Difference";
// The units, on both sides of the degree-Celsius sign.
constexpr std::string_view UnitsBeforeDegrees = "        1/sec             ";
constexpr std::string_view UnitsAfterDegrees = "        gf.s/cm2      gf.s/cm2          %";

std::string SecondHeading() {
    const std::string_view degreeCelsius =
        ResultsEncoding == ReportEncoding::Utf8 ? "\xE2\x84\x83" : "\x81\x8E";
    return std::string(UnitsBeforeDegrees).append(degreeCelsius).append(UnitsAfterDegrees);
}

constexpr std::uint8_t FieldWidth = 12;

void CheckIo(TextFile& file) {
    if (const int code = file.TakeIoResult(); code != 0) {
        file.Abandon();
        throw IoError(code);
    }
}

void WriteLine(TextFile& file, std::string_view text) {
    file.Write(text);
    file.WriteLineEnd();
    CheckIo(file);
}

std::string DataLine(std::size_t row) {
    std::string line = "   ";
    line += FixedField(FieldWidth, 1, FitState.ShearRate[row]);
    line += "  ";
    line += FixedField(FieldWidth, 1, FitState.Temperature[row]);
    line += "  ";
    line += FixedField(FieldWidth, 4, FitState.Viscosity[row]);
    line += "  ";
    line += FixedField(FieldWidth, 4, FitState.FittedViscosity[row]);
    line += "  ";
    line += FixedField(FieldWidth, 2, FitState.DifferencePercent[row]);
    return line;
}

} // namespace

bool WriteResults(ProgramMessages& messages) {
    TextFile& file = FitState.ResultFile;
    file.Bind(FitState.ResultFileName.View());
    file.Rewrite();
    if (file.TakeIoResult() != 0) {
        file.Abandon();
        messages.ShowMessage(CannotWriteMessage);
        return false;
    }

    WriteLine(file, "");
    WriteLine(file, "");
    WriteLine(file, FirstHeading);
    WriteLine(file, SecondHeading());
    for (std::size_t row = 1; row <= FitState.DataCount; ++row)
        WriteLine(file, DataLine(row));
    WriteLine(file, "");
    WriteLine(file, "");

    const struct {
        std::string_view prefix;
        double value;
    } coefficients[] = {
        {"              A0  = ", FitState.Intercept}, {"              A1  = ", FitState.Slope[1]},
        {"              A11 = ", FitState.Slope[2]},  {"              A2  = ", FitState.Slope[3]},
        {"              A22 = ", FitState.Slope[4]},  {"              A12 = ", FitState.Slope[5]},
    };
    for (const auto& coefficient : coefficients)
        WriteLine(file, std::string(coefficient.prefix) + FormatGeneral(coefficient.value));

    file.Close();
    CheckIo(file);
    return true;
}

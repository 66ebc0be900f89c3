// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CalculationCommand.h"

#include "engine/FitState.h"
#include "engine/FittedValues.h"
#include "engine/FloatingPoint.h"
#include "engine/GaussSolve.h"
#include "engine/NormalEquations.h"
#include "report/NumberConversions.h"
#include "report/ResultsFile.h"

#include <cstdint>
#include <optional>

namespace {

constexpr int MinimumRows = 8;

CalculationResult Stop(CalculationWindow& window, CalculationOutcome outcome, const char* message,
                       std::size_t row = 0) {
    window.ShowMessage(message);
    return {outcome, row};
}

// Steps 1 to 4: the count. A count outside 0..40 is rejected as not correctly specified
// rather than reduced to a byte, so that no row beyond the 40th is ever read.
std::optional<CalculationResult> TakeCount(CalculationWindow& window) {
    FitState.CountText.Assign(window.EditText(121));
    if (FitState.CountText.Empty())
        return Stop(window, CalculationOutcome::CountNotSpecified, CountNotSpecifiedMessage);
    std::int32_t count;
    try {
        count = ParseInteger(FitState.CountText.View());
    } catch (const ConversionError&) {
        return Stop(window, CalculationOutcome::CountNotSpecified, CountNotSpecifiedMessage);
    }
    if (count < 0 || count > static_cast<std::int32_t>(MaxRows))
        return Stop(window, CalculationOutcome::CountNotSpecified, CountNotSpecifiedMessage);
    FitState.DataCount = static_cast<std::uint8_t>(count);
    if (count < MinimumRows)
        return Stop(window, CalculationOutcome::CountNotEnough, CountNotEnoughMessage);
    return std::nullopt;
}

void CopyCellTexts(CalculationWindow& window) {
    for (std::size_t row = 1; row <= MaxRows; ++row)
        FitState.ViscosityText[row].Assign(window.EditText(static_cast<int>(row)));
    for (std::size_t row = 1; row <= MaxRows; ++row)
        FitState.ShearRateText[row].Assign(window.EditText(static_cast<int>(MaxRows + row)));
    for (std::size_t row = 1; row <= MaxRows; ++row)
        FitState.TemperatureText[row].Assign(window.EditText(static_cast<int>(2 * MaxRows + row)));
}

// Step 6 for one row: convert and store the three values, then test them. False when the
// row is rejected; the values stored before the failure stay.
bool ConvertRow(std::size_t row) {
    try {
        FitState.Viscosity[row] = StoreDouble(ParseReal(FitState.ViscosityText[row].View()));
        FitState.ShearRate[row] = StoreDouble(ParseReal(FitState.ShearRateText[row].View()));
        FitState.Temperature[row] = StoreDouble(ParseReal(FitState.TemperatureText[row].View()));
    } catch (const ConversionError&) {
        return false;
    } catch (const FloatingPointError&) {
        return false;
    }
    return FitState.Viscosity[row] > 0.0 && FitState.ShearRate[row] > 0.0 && FitState.Temperature[row] > 0.0;
}

} // namespace

CalculationResult RunCalculation(CalculationWindow& window) {
    ResetFpEnvironment();

    if (auto stopped = TakeCount(window))
        return *stopped;

    CopyCellTexts(window);
    for (std::size_t row = 1; row <= FitState.DataCount; ++row) {
        if (!ConvertRow(row))
            return Stop(window, CalculationOutcome::InputNotCorrect, InputNotCorrectMessage, row);
    }

    BuildNormalEquations();
    FitState.PivotCount = 4;
    FitState.UnknownCount = 5;
    FitState.SolveOk = GaussSolve(FitState.PivotCount, FitState.UnknownCount, FitState.Normal, FitState.Slope,
                                  FitState.NormalRhs);
    if (!FitState.SolveOk)
        return Stop(window, CalculationOutcome::NotSolvable, NotSolvableMessage);
    ComputeFittedValues();

    FitState.ResultFileName.Assign(window.EditText(122));
    // A report that could not be created is not announced as a success.
    if (!WriteResults(window))
        return {CalculationOutcome::ReportNotWritten};
    window.ShowFinishDialog();
    window.RefreshFileList();
    return {CalculationOutcome::ReportWritten};
}

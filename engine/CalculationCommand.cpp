// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CalculationCommand.h"

#include "base/FloatingPoint.h"
#include "engine/FitModel.h"
#include "engine/FitReport.h"
#include "engine/FitState.h"
#include "report/NumberConversions.h"

#include <cstdint>
#include <optional>

namespace viscofit::engine {

using namespace viscofit::base;
using namespace viscofit::report;

namespace {

CalculationResult Stop(CalculationWindow& window, CalculationOutcome outcome, const char* message,
                       std::size_t row = 0) {
    window.ShowMessage(message);
    return {outcome, row};
}

// The count. A count outside 0..40 is rejected as not correctly specified
// rather than reduced to a byte, so that no row beyond the 40th is ever read.
std::optional<CalculationResult> TakeCount(CalculationWindow& window) {
    FitState.CountText.Assign(window.EditText(CountEdit));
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
    if (count < static_cast<std::int32_t>(MinimumRows))
        return Stop(window, CalculationOutcome::CountNotEnough, CountNotEnoughMessage);
    return std::nullopt;
}

void CopyCellTexts(CalculationWindow& window) {
    for (std::size_t row = 1; row <= MaxRows; ++row)
        FitState.ViscosityText[row].Assign(window.EditText(CellEdit(GridColumn::Viscosity, row)));
    for (std::size_t row = 1; row <= MaxRows; ++row)
        FitState.ShearRateText[row].Assign(window.EditText(CellEdit(GridColumn::ShearRate, row)));
    for (std::size_t row = 1; row <= MaxRows; ++row)
        FitState.TemperatureText[row].Assign(window.EditText(CellEdit(GridColumn::Temperature, row)));
}

// Converts and stores a row's three values, then tests them. False when the row is
// rejected; the values stored before the failure stay.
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

    if (!FitModel())
        return Stop(window, CalculationOutcome::NotSolvable, NotSolvableMessage);

    // A file name cut in the middle of a character would name a file nobody can type again.
    FitState.ResultFileName.AssignWholeCharacters(window.EditText(FileNameEdit));
    // A report that could not be created is not announced as a success.
    if (!WriteResults(window))
        return {CalculationOutcome::ReportNotWritten};
    window.ShowFinishDialog();
    window.RefreshFileList();
    return {CalculationOutcome::ReportWritten};
}

} // namespace viscofit::engine

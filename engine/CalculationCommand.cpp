// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CalculationCommand.h"

#include "base/FloatingPoint.h"
#include "engine/FitModel.h"
#include "engine/FitReport.h"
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

CalculationResult Unsolvable(CalculationWindow& window, const Solvability& solvability) {
    CalculationResult result = Stop(window, CalculationOutcome::NotSolvable, NotSolvableMessage);
    result.solvability = solvability;
    return result;
}

// The count. A count beyond the record's rows is rejected as not correctly specified rather
// than reduced to a byte, so that no row beyond the 40th of the window's record is ever read.
template <typename Rows>
std::optional<CalculationResult> TakeCount(FitRecordOf<Rows>& state, CalculationWindow& window) {
    state.CountText.Assign(window.EditText(CountEdit));
    if (state.CountText.Empty())
        return Stop(window, CalculationOutcome::CountNotSpecified, CountNotSpecifiedMessage);
    std::int32_t count;
    try {
        count = ParseInteger(state.CountText.View());
    } catch (const ConversionError&) {
        return Stop(window, CalculationOutcome::CountNotSpecified, CountNotSpecifiedMessage);
    }
    if (count < 0 || count > static_cast<std::int32_t>(Rows::Capacity))
        return Stop(window, CalculationOutcome::CountNotSpecified, CountNotSpecifiedMessage);
    state.DataCount = static_cast<typename Rows::Count>(count);
    SizeRows(state, state.DataCount);
    if (count < static_cast<std::int32_t>(MinimumRows))
        return Stop(window, CalculationOutcome::CountNotEnough, CountNotEnoughMessage);
    return std::nullopt;
}

template <typename Rows> void CopyCellTexts(FitRecordOf<Rows>& state, CalculationWindow& window) {
    const std::size_t rows = state.ViscosityText.Size();
    for (std::size_t row = 1; row <= rows; ++row)
        state.ViscosityText[row].Assign(window.CellText(GridColumn::Viscosity, row));
    for (std::size_t row = 1; row <= rows; ++row)
        state.ShearRateText[row].Assign(window.CellText(GridColumn::ShearRate, row));
    for (std::size_t row = 1; row <= rows; ++row)
        state.TemperatureText[row].Assign(window.CellText(GridColumn::Temperature, row));
}

// Converts and stores a row's three values one at a time, then tests them. False when the row
// is rejected; the values stored before the failure stay.
template <typename Rows> bool ConvertRow(FitRecordOf<Rows>& state, std::size_t row, char separator) {
    try {
        state.Viscosity[row] = StoreDouble(ParseReal(state.ViscosityText[row].View(), separator));
        state.ShearRate[row] = StoreDouble(ParseReal(state.ShearRateText[row].View(), separator));
        state.Temperature[row] = StoreDouble(ParseReal(state.TemperatureText[row].View(), separator));
    } catch (const ConversionError&) {
        return false;
    } catch (const FloatingPointError&) {
        return false;
    }
    return state.Viscosity[row] > 0.0 && state.ShearRate[row] > 0.0 && state.Temperature[row] > 0.0;
}

// The first row that is rejected, if any.
template <typename Rows> std::optional<std::size_t> ConvertRows(FitRecordOf<Rows>& state, char separator) {
    for (std::size_t row = 1; row <= state.DataCount; ++row) {
        if (!ConvertRow(state, row, separator))
            return row;
    }
    return std::nullopt;
}

} // namespace

template <typename Rows>
CalculationResult RunCalculation(FitRecordOf<Rows>& state, CalculationWindow& window,
                                 const ReportFormat& format, SolvabilityCheck check) {
    ResetFpEnvironment();

    if (auto stopped = TakeCount(state, window))
        return *stopped;

    CopyCellTexts(state, window);
    if (const std::optional<std::size_t> rejected = ConvertRows(state, format.decimalSeparator))
        return Stop(window, CalculationOutcome::InputNotCorrect, InputNotCorrectMessage, *rejected);

    if (check == SolvabilityCheck::Refuse) {
        if (const Solvability solvability = CheckDifferentValues(state); !solvability)
            return Unsolvable(window, solvability);
    }
    if (!FitModel(state))
        return Stop(window, CalculationOutcome::NotSolvable, NotSolvableMessage);
    if (check == SolvabilityCheck::Refuse) {
        if (const Solvability solvability = CheckNormalMatrix(state); !solvability)
            return Unsolvable(window, solvability);
    }

    // A file name cut in the middle of a character would name a file nobody can type again.
    state.ResultFileName.AssignWholeCharacters(window.EditText(FileNameEdit));
    // A report that could not be created is not announced as a success.
    if (!WriteResults(state, format, window))
        return {CalculationOutcome::ReportNotWritten};
    window.ShowFinishDialog();
    window.RefreshFileList();
    return {CalculationOutcome::ReportWritten};
}

template CalculationResult RunCalculation(FitStateRecord&, CalculationWindow&, const ReportFormat&,
                                          SolvabilityCheck);
template CalculationResult RunCalculation(GrowingFitRecord&, CalculationWindow&, const ReportFormat&,
                                          SolvabilityCheck);

} // namespace viscofit::engine

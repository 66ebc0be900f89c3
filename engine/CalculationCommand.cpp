// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CalculationCommand.h"

#include "base/FloatingPoint.h"
#include "base/TextCopy.h"
#include "engine/FitModel.h"
#include "engine/FitReport.h"
#include "report/NumberConversions.h"
#include "report/ResultsFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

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

// A cell whose text a copy cuts short of more than trailing blanks: read as it was cut, it would
// be another number, so the conversion refuses it as a text that is not one.
class CutCells {
public:
    void Check(const std::string& text, GridColumn column, std::size_t row) {
        if (text.size() <= TextCopy::Capacity ||
            text.find_first_not_of(' ', TextCopy::Capacity) == std::string::npos)
            return;
        if (!first_ || row < first_->row || (row == first_->row && column < first_->column))
            first_ = GridCell{column, row};
    }
    // The column of the first such cell, in the order the cells are converted, when it is in row.
    std::optional<GridColumn> In(std::size_t row) const {
        return first_ && first_->row == row ? std::optional(first_->column) : std::nullopt;
    }

private:
    std::optional<GridCell> first_;
};

template <typename Rows> CutCells CopyCellTexts(FitRecordOf<Rows>& state, CalculationWindow& window) {
    CutCells cut;
    const std::size_t rows = state.ViscosityText.Size();
    const auto copy = [&](auto& texts, GridColumn column) {
        for (std::size_t row = 1; row <= rows; ++row) {
            std::string text = window.CellText(column, row);
            if (row <= state.DataCount)
                cut.Check(text, column, row);
            texts[row].Assign(std::move(text));
        }
    };
    copy(state.ViscosityText, GridColumn::Viscosity);
    copy(state.ShearRateText, GridColumn::ShearRate);
    copy(state.TemperatureText, GridColumn::Temperature);
    return cut;
}

template <typename Rows> void CopyWeights(FitRecordOf<Rows>& state, const CalculationWindow& window) {
    const std::span<const double> weights = window.Weights();
    state.Weight.Resize(weights.size() < state.DataCount ? 0 : state.DataCount);
    for (std::size_t row = 1; row <= state.Weight.Size(); ++row)
        state.Weight[row] = weights[row - 1];
}

// Converts and stores a row's three values one at a time, then tests them. False when the row
// is rejected, or at the cell that was cut (refused); the values stored before either stay.
template <typename Rows>
bool ConvertRow(FitRecordOf<Rows>& state, std::size_t row, char separator,
                std::optional<GridColumn> refused = std::nullopt) {
    try {
        if (refused == GridColumn::Viscosity)
            return false;
        state.Viscosity[row] = StoreDouble(ParseReal(state.ViscosityText[row].View(), separator));
        if (refused == GridColumn::ShearRate)
            return false;
        state.ShearRate[row] = StoreDouble(ParseReal(state.ShearRateText[row].View(), separator));
        if (refused == GridColumn::Temperature)
            return false;
        state.Temperature[row] = StoreDouble(ParseReal(state.TemperatureText[row].View(), separator));
    } catch (const ConversionError&) {
        return false;
    } catch (const FloatingPointError&) {
        return false;
    }
    return state.Viscosity[row] > 0.0 && state.ShearRate[row] > 0.0 && state.Temperature[row] > 0.0;
}

// The first row that is rejected, if any.
template <typename Rows>
std::optional<std::size_t> ConvertRows(FitRecordOf<Rows>& state, char separator, const CutCells& cut) {
    for (std::size_t row = 1; row <= state.DataCount; ++row) {
        if (!ConvertRow(state, row, separator, cut.In(row)))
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

    const CutCells cut = CopyCellTexts(state, window);
    CopyWeights(state, window);
    if (const std::optional<std::size_t> rejected = ConvertRows(state, format.decimalSeparator, cut))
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
    if (window.RefusesFileName(state.ResultFileName.View())) {
        window.ShowMessage(CannotWriteMessage);
        return {CalculationOutcome::ReportNotWritten};
    }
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

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculation command of the OK button: copies the count field and the cells into
// the fit record, checks them, fits the model, writes the report, shows the finish dialog and
// refreshes the file list. It changes no text of the window. A floating-point fault in the
// fit escapes as FloatingPointError, a failed write of the report as IoError.

#include "base/ProgramMessages.h"
#include "engine/FitState.h"
#include "engine/Solvability.h"
#include "engine/WindowContract.h"
#include "report/ReportFormat.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace viscofit::engine {

// What the command needs of the main window.
class CalculationWindow : public base::ProgramMessages {
public:
    // The text of the edit box numbered as in WindowContract.h.
    virtual std::string EditText(int editNumber) const = 0;
    // The text of a cell; a window with more rows than the grid's 40 gives those too.
    virtual std::string CellText(GridColumn column, std::size_t row) const {
        return EditText(CellEdit(column, row));
    }
    // Whether the report's file name is malformed for this window, which then gets
    // report::CannotWriteMessage and no report. The main window refuses names its user could
    // neither see nor type again.
    virtual bool RefusesFileName(std::string_view) const { return false; }
    // The weights of rows 1..count, each above 0, at [row − 1]; none where every row weighs 1,
    // as in the window.
    virtual std::span<const double> Weights() const { return {}; }
    virtual void ShowFinishDialog() = 0;
    virtual void RefreshFileList() = 0;
};

inline constexpr const char* CountNotSpecifiedMessage = "Number of data set is not correctly specified!";
inline constexpr const char* CountNotEnoughMessage = "Number of data set is not enough!";
inline constexpr const char* InputNotCorrectMessage = "Input data is not correct!";
inline constexpr const char* NotSolvableMessage = "This case can not be solved!";

enum class CalculationOutcome {
    ReportWritten,
    ReportNotWritten,
    CountNotSpecified,
    CountNotEnough,
    InputNotCorrect,
    NotSolvable,
};

struct CalculationResult {
    CalculationOutcome outcome;
    // For InputNotCorrect: the row whose cell was rejected.
    std::size_t row = 0;
    // For NotSolvable under SolvabilityCheck::Refuse: why, when the solver did not fail.
    Solvability solvability{};
};

// How far the command checks that the data set can be solved. The window's own check is the
// solver's: a data set that makes no floating-point fault is reported, however large its
// coefficients. Refuse also stops, with NotSolvable, a data set with fewer than three
// different temperatures or shear rates before the fit, and one whose centred normal matrix is
// singular to working precision before its report (Solvability.h).
enum class SolvabilityCheck { SolverOnly, Refuse };

// Shows the message of every outcome but ReportWritten and ReportNotWritten (whose message
// the report writer has shown) before it returns. With the window's record the count may be
// 8 to 40 and all 120 cells are copied; with a growing one it may be 8 to
// GrowingRows::Capacity and the cells of rows 1..count are copied.
template <typename Rows>
CalculationResult RunCalculation(FitRecordOf<Rows>& state, CalculationWindow& window,
                                 const report::ReportFormat& format,
                                 SolvabilityCheck check = SolvabilityCheck::SolverOnly);

} // namespace viscofit::engine

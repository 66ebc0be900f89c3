// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calculation command of the OK button: copies the count field and the cells into
// the fit record, checks them, fits the model, writes the report, shows the finish dialog and
// refreshes the file list. It changes no text of the window. A floating-point fault in the
// fit escapes as FloatingPointError, a failed write of the report as IoError.

#include "base/ProgramMessages.h"
#include "engine/FitState.h"
#include "engine/WindowContract.h"
#include "report/ReportFormat.h"

#include <cstddef>
#include <string>

namespace viscofit::engine {

// What the command needs of the main window.
class CalculationWindow : public base::ProgramMessages {
public:
    // The text of the edit box numbered as in WindowContract.h.
    virtual std::string EditText(int editNumber) const = 0;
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
};

// Shows the message of every outcome but ReportWritten and ReportNotWritten (whose message
// the report writer has shown) before it returns.
CalculationResult RunCalculation(FitStateRecord& state, CalculationWindow& window,
                                 const report::ReportFormat& format);

} // namespace viscofit::engine

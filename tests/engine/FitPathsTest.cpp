// SPDX-License-Identifier: GPL-3.0-or-later
// The fit runs unchecked and reads the fault flags once, running again with a check at every
// store only when they show a fault. Whatever the data, the fit's outputs must end as the run
// that checks every store leaves them, faults and all.

#include "tests/engine/FitFixture.h"

#include <cstring>
#include <optional>
#include <vector>

using namespace viscofit::base;
using namespace viscofit::engine;

namespace {

// Sends each set of rows through FitModelCheckingEveryStore and FitModel and requires the same
// result, fault and outputs from both. FitCase prepares an identical record for either run and
// gathers how it ended in an Outcome. The expected ending is checked as well, so that two runs
// agreeing on the wrong ending do not pass.
enum class Expected { Fitted, NotSolvable, Fault };

struct PathCase {
    const char* name;
    std::vector<RowValues> rows;
    Expected expected;
};

// The row counts from 1 and must exist, as nothing checks it. The set is taken by value, so the
// caller's rows stay unchanged.
std::vector<RowValues> WithRow(std::vector<RowValues> rows, std::size_t row, RowValues replacement) {
    rows[row - 1] = replacement;
    return rows;
}

std::vector<RowValues> EveryShearRateOne() {
    std::vector<RowValues> rows = DefaultRowValues;
    for (RowValues& row : rows)
        row.shearRate = 1.0;
    return rows;
}

// The two overflows of T squared differ in where they strike: 1e200 overflows when squared, while
// 1.2e154 squared is 1.44e308, which still fits a double, and the sum of two such squares does
// not.
const PathCase pathCases[] = {
    {"the window's 18 rows", DefaultRowValues, Expected::Fitted},
    {"40 rows", FortyRows(), Expected::Fitted},
    {"the first 8 rows", {DefaultRowValues.begin(), DefaultRowValues.begin() + 8}, Expected::Fitted},
    {"tiny viscosities, subnormal fitted values", WithRow(DefaultRowValues, 3, {1e-300, 3000.0, 280.0}),
     Expected::Fitted},
    {"every shear rate 1: 0/0 in the solver", EveryShearRateOne(), Expected::NotSolvable},
    {"T squared overflows in row 2", WithRow(DefaultRowValues, 2, {2.04, 600.0, 1e200}), Expected::Fault},
    {"a column sum overflows",
     WithRow(WithRow(DefaultRowValues, 5, {0.31, 1e300, 280.0}), 6, {0.1, 1e300, 280.0}), Expected::Fitted},
    {"T squared sums overflow",
     WithRow(WithRow(DefaultRowValues, 7, {2.08, 100.0, 1.2e154}), 8, {1.8, 600.0, 1.2e154}),
     Expected::Fault},
    {"a viscosity near the largest double", WithRow(DefaultRowValues, 18, {1e300, 100000.0, 290.0}),
     Expected::Fitted},
};

struct Outcome {
    std::optional<bool> solved; // empty after a fault
    std::optional<FpFault> fault;
    FitOutputs outputs;
};

// An earlier calculation's values everywhere, so that a field the fit must not reach shows it.
void FillWithAnEarlierCalculation(FitOutputs& fit) {
    // Each array gets its own byte pattern, so values that end up in the wrong array show too.
    std::memset(static_cast<void*>(&fit.Design), 0x5A, sizeof fit.Design);
    std::memset(static_cast<void*>(&fit.FittedLog), 0x3C, sizeof fit.FittedLog);
    std::memset(static_cast<void*>(&fit.FittedViscosity), 0x3D, sizeof fit.FittedViscosity);
    std::memset(static_cast<void*>(&fit.Difference), 0x3E, sizeof fit.Difference);
    std::memset(static_cast<void*>(&fit.DifferencePercent), 0x3F, sizeof fit.DifferencePercent);
    std::memset(static_cast<void*>(&fit.Slope), 0x41, sizeof fit.Slope);
    fit.Intercept = 123.0;
    fit.SlopeMeanSum = -7.0;
}

template <typename Fit> Outcome FitCase(const PathCase& c, Fit fit) {
    FitStateRecord state;
    // Clears whatever the run before left in the flags, which would otherwise count as this run's
    // fault.
    ResetFpEnvironment();
    FillWithAnEarlierCalculation(state.Fit);
    LoadRowsInto(state, c.rows);
    Outcome outcome;
    try {
        // If the fit throws, the assignment does not happen and solved stays empty, apart from
        // both true and false.
        outcome.solved = fit(state);
    } catch (const FloatingPointError& error) {
        outcome.fault = error.fault();
    }
    // Copied after a fault as well, so the comparison covers what a broken-off fit leaves behind.
    outcome.outputs = state.Fit;
    return outcome;
}

TEST_F(FitStateTest, FitEndsBitForBitAsCheckingEveryStore) {
    for (const PathCase& c : pathCases) {
        // Both runs start from the same fill, so a field that neither writes compares equal and
        // one that a single run writes does not.
        const Outcome checked = FitCase(c, FitModelCheckingEveryStore<WindowRows>);
        const Outcome fitted = FitCase(c, FitModel<WindowRows>);
        EXPECT_EQ(fitted.solved, checked.solved) << c.name;
        EXPECT_EQ(fitted.fault, checked.fault) << c.name;
        EXPECT_TRUE(fitted.outputs == checked.outputs) << c.name;
        EXPECT_EQ(PendingFpFaultBits(), 0u) << c.name;
        switch (c.expected) {
        case Expected::Fitted:
            EXPECT_EQ(fitted.solved, std::optional<bool>(true)) << c.name;
            break;
        case Expected::NotSolvable:
            EXPECT_EQ(fitted.solved, std::optional<bool>(false)) << c.name;
            break;
        case Expected::Fault:
            EXPECT_TRUE(fitted.fault.has_value()) << c.name;
            break;
        }
    }
}

} // namespace

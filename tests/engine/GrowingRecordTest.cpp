// SPDX-License-Identifier: GPL-3.0-or-later
// A growing record goes through the fit's steps with the operations of the window's record in
// the same order: the same rows leave the same bits, faults and all.

#include "engine/SecondOrderResult.h"
#include "tests/engine/FitFixture.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

using namespace viscofit::base;
using namespace viscofit::engine;

namespace {

// Runs the same rows through a fixed-size record and a growing one and demands identical outcomes.
// Each run resets the floating-point environment, loads the rows, fits, and collects its verdict
// or fault together with the stored values as bit patterns. The two outcomes are then compared
// part by part, so a change in the order of operations in either record shows up even where the
// results look equal in print.
struct GrowingCase {
    const char* name;
    std::vector<RowValues> rows;
};

// The row number is 1-based, as in the record, and must lie between 1 and the number of default
// rows.
std::vector<RowValues> DefaultRowsWith(std::size_t row, RowValues replacement) {
    std::vector<RowValues> rows(std::begin(DefaultRowValues), std::end(DefaultRowValues));
    rows[row - 1] = replacement;
    return rows;
}

std::vector<RowValues> EveryShearRateOne() {
    std::vector<RowValues> rows(std::begin(DefaultRowValues), std::end(DefaultRowValues));
    // ln 1 = 0 turns three design columns into zeros, which leaves the system without a unique
    // solution.
    for (RowValues& row : rows)
        row.shearRate = 1.0;
    return rows;
}

// The cases cover different ways to end: the fourth returns false, and the fifth faults because
// 1e200 squared is 1e400, beyond a double.
const GrowingCase growingCases[] = {
    {"the window's 18 rows", {std::begin(DefaultRowValues), std::end(DefaultRowValues)}},
    {"the first 8 rows", {DefaultRowValues.begin(), DefaultRowValues.begin() + 8}},
    {"40 rows of many magnitudes", FortyRowsOfManyMagnitudes()},
    {"every shear rate 1: not solvable", EveryShearRateOne()},
    {"T squared overflows in row 2", DefaultRowsWith(2, {2.04, 600.0, 1e200})},
};

// Every value the fit stores for rows 1..rowCount, as bits.
template <typename Rows>
std::vector<std::uint64_t> StoredBits(const FitOutputsOf<Rows>& fit, std::size_t rowCount) {
    std::vector<std::uint64_t> bits;
    // Bits are stricter than ==: they tell 0.0 from -0.0, and a NaN equals itself if its pattern
    // is the same.
    const auto add = [&](double value) { bits.push_back(std::bit_cast<std::uint64_t>(value)); };
    // The record counts rows from 1. Rows beyond rowCount are left out, since the growing record
    // need not have them.
    for (std::size_t i = 1; i <= rowCount; ++i) {
        for (std::size_t c = 1; c <= DesignColumns; ++c)
            add(fit.Design[i][c]);
        for (const auto* perRow :
             {&fit.FittedLog, &fit.FittedViscosity, &fit.Difference, &fit.DifferencePercent})
            add((*perRow)[i]);
    }
    for (std::size_t c = 1; c <= DesignColumns; ++c) {
        add(fit.ColumnSum[c]);
        add(fit.ColumnMean[c]);
        for (std::size_t r = 1; r <= Equations; ++r)
            add(fit.Normal[r][c]);
    }
    for (std::size_t r = 1; r <= Equations; ++r) {
        add(fit.NormalRhs[r]);
        add(fit.Slope[r]);
    }
    add(fit.SlopeMeanSum);
    add(fit.Intercept);
    return bits;
}

struct Outcome {
    std::optional<bool> solved; // empty after a fault
    std::optional<FpFault> fault;
    std::vector<std::uint64_t> bits;
    std::optional<long double> rSquared;
};

template <typename Rows> Outcome FitInto(FitRecordOf<Rows>& state, const GrowingCase& c) {
    // Both runs must start with the same rounding state and no pending fault, or the first could
    // influence the second.
    ResetFpEnvironment();
    LoadRowsInto(state, c.rows);
    Outcome outcome;
    try {
        outcome.solved = FitModel(state);
    } catch (const FloatingPointError& error) {
        outcome.fault = error.fault();
    }
    // Taken after a fault or a false verdict as well, so the partly filled records are compared
    // too.
    outcome.bits = StoredBits(state.Fit, c.rows.size());
    // An empty optional differs from one holding true, so this skips faulted fits as well as
    // unsolvable ones, for which R² would have no meaning.
    if (outcome.solved == std::optional<bool>(true))
        outcome.rSquared = SecondOrderResult(state).result.quality.rSquared;
    return outcome;
}

TEST_F(FitStateTest, GrowingRecordGivesTheBitsOfTheWindowsRecord) {
    for (const GrowingCase& c : growingCases) {
        // Fresh records for each case, so that no values from a longer or failed fit remain.
        FitStateRecord window;
        GrowingFitRecord growing;
        const Outcome expected = FitInto(window, c);
        const Outcome actual = FitInto(growing, c);
        EXPECT_EQ(actual.solved, expected.solved) << c.name;
        EXPECT_EQ(actual.fault, expected.fault) << c.name;
        EXPECT_EQ(actual.bits, expected.bits) << c.name;
        EXPECT_EQ(actual.rSquared, expected.rSquared) << c.name;
        // Holds for the unsolvable and the faulting case too: the per-row arrays have their full
        // length even if the fit stops before filling them.
        EXPECT_EQ(growing.Fit.FittedLog.Size(), c.rows.size()) << c.name;
    }
}

} // namespace

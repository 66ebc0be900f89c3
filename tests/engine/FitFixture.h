// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fixture that starts every test from a zero fit record and the run's floating-point
// environment.

#include "base/FloatingPoint.h"
#include "engine/FitModel.h"
#include "engine/FitState.h"
#include "tests/support/RowValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

// Forty rows whose values span many magnitudes, so that the sums round at every step.
inline std::vector<RowValues> FortyRowsOfManyMagnitudes() {
    std::vector<RowValues> rows;
    for (std::size_t i = 1; i <= 40; ++i) {
        const double k = static_cast<double>(i);
        rows.push_back({0.013 * std::pow(static_cast<double>(i % 7 + 1), 3.1) + 1e-3 * k,
                        std::pow(10.0, static_cast<double>(i % 9) - 2.0) * (1.0 + k / 41.0),
                        150.0 + 7.3 * k});
    }
    return rows;
}

// Sets of rows for the tests that compare the bits of two forms of a sum: the window's rows, a
// few of them, and forty that round at every step.
struct NamedRows {
    const char* name;
    std::vector<RowValues> rows;
};

inline std::vector<NamedRows> RowSetsForBitComparisons() {
    return {{"the window's 18 rows", DefaultRowValues},
            {"the first 8 rows", {DefaultRowValues.begin(), DefaultRowValues.begin() + 8}},
            {"40 rows of many magnitudes", FortyRowsOfManyMagnitudes()}};
}

class FitStateTest : public ::testing::Test {
protected:
    void SetUp() override { viscofit::base::ResetFpEnvironment(); }
    // A fault must never be left pending for whatever runs next.
    void TearDown() override { EXPECT_EQ(viscofit::base::PendingFpFaultBits(), 0u); }

    void LoadRows(std::span<const RowValues> rows) { LoadRowsInto(FitState, rows); }

    // The record the tests hand to the fit; a new one, zero, for every test.
    viscofit::engine::FitStateRecord FitState;
};

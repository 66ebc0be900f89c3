// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fixture that starts every test from a zero fit record and the run's floating-point
// environment, and the data set that the main window holds at start.

#include "base/FloatingPoint.h"
#include "engine/FitModel.h"
#include "engine/FitState.h"

#include <gtest/gtest.h>

#include <span>

struct RowValues {
    double viscosity;
    double shearRate;
    double temperature;
};

inline constexpr RowValues DefaultRowValues[] = {
    {2.44, 100.0, 280.0},    {2.04, 600.0, 280.0},     {1.17, 3000.0, 280.0},   {0.612, 10000.0, 280.0},
    {0.31, 30000.0, 280.0},  {0.131, 100000.0, 280.0}, {2.08, 100.0, 285.0},    {1.8, 600.0, 285.0},
    {1.03, 3000.0, 285.0},   {0.541, 10000.0, 285.0},  {0.168, 60000.0, 285.0}, {0.115, 100000.0, 285.0},
    {1.64, 100.0, 290.0},    {1.61, 300.0, 290.0},     {1.36, 1000.0, 290.0},   {0.653, 6000.0, 290.0},
    {0.245, 30000.0, 290.0}, {0.105, 100000.0, 290.0},
};

// The rows as the calculation command leaves them in a record once they are checked.
inline void LoadRowsInto(viscofit::engine::FitStateRecord& state, std::span<const RowValues> rows) {
    state.DataCount = static_cast<std::uint8_t>(rows.size());
    for (std::size_t i = 1; i <= rows.size(); ++i) {
        state.Viscosity[i] = rows[i - 1].viscosity;
        state.ShearRate[i] = rows[i - 1].shearRate;
        state.Temperature[i] = rows[i - 1].temperature;
    }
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

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fixture that starts every test from a zero fit record and the run's floating-point
// environment.

#include "base/FloatingPoint.h"
#include "engine/FitModel.h"
#include "engine/FitState.h"
#include "tests/support/RowValues.h"

#include <gtest/gtest.h>

#include <span>

class FitStateTest : public ::testing::Test {
protected:
    void SetUp() override { viscofit::base::ResetFpEnvironment(); }
    // A fault must never be left pending for whatever runs next.
    void TearDown() override { EXPECT_EQ(viscofit::base::PendingFpFaultBits(), 0u); }

    void LoadRows(std::span<const RowValues> rows) { LoadRowsInto(FitState, rows); }

    // The record the tests hand to the fit; a new one, zero, for every test.
    viscofit::engine::FitStateRecord FitState;
};

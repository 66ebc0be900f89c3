// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Solvability.h"
#include "engine/CalculationCommand.h"
#include "tests/engine/FitFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextsWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <vector>

using namespace viscofit::engine;

namespace {

std::vector<RowValues> DefaultWith(const std::function<void(std::size_t row, RowValues&)>& change) {
    std::vector<RowValues> rows(std::begin(DefaultRowValues), std::end(DefaultRowValues));
    for (std::size_t i = 0; i < rows.size(); ++i)
        change(i, rows[i]);
    return rows;
}

class SolvabilityTest : public FitStateTest {};

TEST_F(SolvabilityTest, EachTermNeedsThreeDifferentValues) {
    const struct {
        const char* name;
        std::vector<RowValues> rows;
        UnsolvableReason reason;
        std::size_t found;
    } cases[] = {
        {"the start-up data", DefaultWith([](std::size_t, RowValues&) {}), UnsolvableReason::None, 0},
        {"one temperature", DefaultWith([](std::size_t, RowValues& r) { r.temperature = 280; }),
         UnsolvableReason::TooFewTemperatures, 1},
        {"two temperatures",
         DefaultWith([](std::size_t i, RowValues& r) { r.temperature = i < 9 ? 280 : 290; }),
         UnsolvableReason::TooFewTemperatures, 2},
        {"one shear rate", DefaultWith([](std::size_t, RowValues& r) { r.shearRate = 1000; }),
         UnsolvableReason::TooFewShearRates, 1},
        {"two shear rates",
         DefaultWith([](std::size_t i, RowValues& r) { r.shearRate = i % 2 == 0 ? 100 : 1000; }),
         UnsolvableReason::TooFewShearRates, 2},
    };
    for (const auto& c : cases) {
        LoadRows(c.rows);
        const Solvability solvability = CheckDifferentValues(FitState);
        EXPECT_EQ(solvability.reason, c.reason) << c.name;
        if (c.reason != UnsolvableReason::None) {
            EXPECT_EQ(solvability.differentValues, c.found) << c.name;
        }
    }
}

// The temperatures of rows 13-18 moved from 290 to 285 + gap, so that two of the three
// temperatures come closer: the condition number grows as 1/gap², and crosses 2⁵³ near a gap
// of 1.7e-5. Rows each side of it, within a factor of 1.5 of the limit, pin the boundary.
TEST_F(SolvabilityTest, SingularToWorkingPrecisionAboveTwoToThe53) {
    const auto thirdTemperatureAt = [](double temperature) {
        return DefaultWith([=](std::size_t i, RowValues& r) {
            if (i >= 12)
                r.temperature = temperature;
        });
    };
    const struct {
        const char* name;
        std::vector<RowValues> rows;
        bool solvable;
        double nearLimit; // the condition number's factor from 2⁵³ at most, when not 0
    } cases[] = {
        {"the start-up data", thirdTemperatureAt(290), true, 0},
        {"gap 1e-4", thirdTemperatureAt(285 + 1e-4), true, 0},
        {"gap 2e-5", thirdTemperatureAt(285 + 2e-5), true, 1.5},
        {"gap 1.5e-5", thirdTemperatureAt(285 + 1.5e-5), false, 1.5},
        {"gap 1e-5", thirdTemperatureAt(285 + 1e-5), false, 0},
        // Temperature a linear function of ln γ̇: the matrix is not positive definite at all.
        {"temperature follows the shear rate", DefaultWith([](std::size_t i, RowValues& r) {
             r.shearRate = std::array{100.0, 1000.0, 10000.0}[i % 3];
             r.temperature = std::array{280.0, 285.0, 290.0}[i % 3];
         }),
         false, 0},
    };
    for (const auto& c : cases) {
        LoadRows(c.rows);
        ASSERT_TRUE(FitModel(FitState)) << c.name;
        const Solvability solvability = CheckNormalMatrix(FitState);
        EXPECT_EQ(static_cast<bool>(solvability), c.solvable) << c.name;
        const std::optional<long double> condition = ScaledConditionNumber(FitState);
        if (!c.solvable) {
            EXPECT_EQ(solvability.conditionNumber, condition) << c.name;
        }
        if (c.nearLimit > 0) {
            ASSERT_TRUE(condition) << c.name;
            EXPECT_LT(*condition, LargestSolvableCondition * c.nearLimit) << c.name;
            EXPECT_GT(*condition, LargestSolvableCondition / c.nearLimit) << c.name;
        }
    }
}

// The window keeps the solver's own check: equal shear rates other than 1 make no fault and are
// reported, as they always were; refused, the same texts write nothing.
TEST_F(SolvabilityTest, WindowReportsWhatTheRefusingCheckStops) {
    TempFolder folder;
    TextsWindow window;
    for (std::size_t row = 1; row <= DefaultRows.size(); ++row)
        window.Cell(GridColumn::ShearRate, row) = "1000";
    EXPECT_EQ(RunCalculation(FitState, window, {}).outcome, CalculationOutcome::ReportWritten);
    std::filesystem::remove("result.txt");

    window.events.clear();
    const CalculationResult refused = RunCalculation(FitState, window, {}, SolvabilityCheck::Refuse);
    EXPECT_EQ(refused.outcome, CalculationOutcome::NotSolvable);
    EXPECT_EQ(refused.solvability.reason, UnsolvableReason::TooFewShearRates);
    EXPECT_EQ(window.events, std::vector<std::string>{std::string("message: ") + NotSolvableMessage});
    EXPECT_FALSE(std::filesystem::exists("result.txt"));

    // A shear rate of 1 has ln γ̇ = 0 in every row: the solver divides by zero.
    for (std::size_t row = 1; row <= DefaultRows.size(); ++row)
        window.Cell(GridColumn::ShearRate, row) = "1";
    EXPECT_EQ(RunCalculation(FitState, window, {}).outcome, CalculationOutcome::NotSolvable);
}

} // namespace

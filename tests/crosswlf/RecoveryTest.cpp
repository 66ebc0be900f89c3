// SPDX-License-Identifier: GPL-3.0-or-later
// The fit gives back the parameters its data were made from: exactly without noise, and within
// its 95 % intervals about as often as it says with noise.

#include "tests/crosswlf/CrossWlfDataSets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <variant>

namespace viscofit::crosswlf::testing {
namespace {

CrossWlfFit FitOrFail(const std::vector<Measurement>& rows, bool a2Free) {
    FitOutcome outcome = FitCrossWlf(rows, KnownSettings(a2Free));
    if (const auto* failure = std::get_if<FitFailure>(&outcome))
        ADD_FAILURE() << "refused: " << failure->message;
    return std::get_if<CrossWlfFit>(&outcome) ? std::get<CrossWlfFit>(outcome) : CrossWlfFit{};
}

class Recovery : public ::testing::TestWithParam<bool> {};

TEST_P(Recovery, NoiseFreeDataGiveTheParametersBack) {
    const bool a2Free = GetParam();
    const CrossWlfFit fit = FitOrFail(KnownDataSet(), a2Free);
    ASSERT_EQ(fit.fitted.size(), a2Free ? 5u : 4u);
    for (const ParameterFigures& figures : fit.fitted) {
        const long double known = ParameterValue(KnownParameters, figures.parameter);
        EXPECT_NEAR(static_cast<double>(figures.estimate / known), 1.0, 1e-6)
            << ParameterName(figures.parameter);
    }
    EXPECT_EQ(fit.parameters.d2, static_cast<double>(KnownParameters.d2));
    EXPECT_NEAR(static_cast<double>(fit.parameters.a2), static_cast<double>(KnownParameters.a2),
                a2Free ? 1e-6 * 61.06 : 0.0);
    EXPECT_EQ(fit.rows, 40u);
    EXPECT_EQ(fit.degreesOfFreedom, a2Free ? 35u : 36u);
    EXPECT_LT(fit.maxAbsDifferencePercent, 1e-9L);
    ASSERT_TRUE(fit.rSquared.has_value());
    EXPECT_NEAR(static_cast<double>(*fit.rSquared), 1.0, 1e-15);
}

// In each of 100 seeded draws with 2 % noise, is each parameter inside its 95 % interval? About
// 95 of 100 should be; intervals too narrow or too wide (a wrong quantile, a lost factor in the
// standard errors) leave that range.
TEST_P(Recovery, NoisyDrawsLandInsideTheirIntervalsAboutAsOftenAsClaimed) {
    const bool a2Free = GetParam();
    std::map<Parameter, int> inside;
    for (int seed = 1; seed <= NoisyDraws; ++seed) {
        const CrossWlfFit fit = FitOrFail(KnownDataSet(static_cast<std::uint64_t>(seed)), a2Free);
        for (const ParameterFigures& figures : fit.fitted) {
            const long double known = ParameterValue(KnownParameters, figures.parameter);
            inside[figures.parameter] += figures.lower <= known && known <= figures.upper;
        }
    }
    ASSERT_EQ(inside.size(), a2Free ? 5u : 4u);
    for (const auto& [parameter, count] : inside) {
        std::cout << ParameterName(parameter) << " inside its 95 % interval in " << count << " of "
                  << NoisyDraws << " draws\n";
        EXPECT_GE(count, 89) << ParameterName(parameter);
        EXPECT_LE(count, 99) << ParameterName(parameter);
    }
}

INSTANTIATE_TEST_SUITE_P(A2, Recovery, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& a2) {
                             return a2.param ? "Free" : "Fixed";
                         });

} // namespace
} // namespace viscofit::crosswlf::testing

// SPDX-License-Identifier: GPL-3.0-or-later
// The Cross-WLF fit gives back the parameters its data were made from: exactly without noise, and
// within its 95 % intervals about as often as it says with noise.

#include "tests/models/CrossWlfDataSets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <variant>

namespace viscofit::models::testing {
namespace {

fit::FitResult FitOrFail(const std::vector<fit::Measurement>& rows, bool a2Free) {
    FitOutcome outcome = FitCrossWlf(rows, KnownSettings(a2Free));
    if (const auto* failure = std::get_if<FitFailure>(&outcome))
        ADD_FAILURE() << "refused: " << failure->message;
    return std::get_if<fit::FitResult>(&outcome) ? std::get<fit::FitResult>(outcome) : fit::FitResult{};
}

std::size_t FittedCount(const fit::FitResult& fit) {
    return static_cast<std::size_t>(
        std::count_if(fit.parameters.begin(), fit.parameters.end(), [](const auto& p) { return p.fitted; }));
}

class Recovery : public ::testing::TestWithParam<bool> {};

TEST_P(Recovery, NoiseFreeDataGiveTheParametersBack) {
    const bool a2Free = GetParam();
    const fit::FitResult fit = FitOrFail(KnownDataSet(), a2Free);
    ASSERT_EQ(fit.parameters.size(), KnownParameters.size());
    EXPECT_EQ(FittedCount(fit), a2Free ? 5u : 4u);
    for (std::size_t j = 0; j < fit.parameters.size(); ++j) {
        const fit::ParameterEstimate& p = fit.parameters[j];
        if (p.fitted)
            EXPECT_NEAR(static_cast<double>(p.estimate / KnownParameters[j]), 1.0, 1e-6) << p.name;
        else
            EXPECT_EQ(p.estimate, static_cast<double>(KnownParameters[j])) << p.name;
    }
    EXPECT_EQ(fit.covariance.size(), FittedCount(fit));
    EXPECT_EQ(fit.quality.fittedRows, 40u);
    EXPECT_EQ(fit.quality.degreesOfFreedom, a2Free ? 35u : 36u);
    EXPECT_LT(fit.quality.maxAbsDifferencePercent, 1e-9L);
    ASSERT_TRUE(fit.quality.rSquared.has_value());
    EXPECT_NEAR(static_cast<double>(*fit.quality.rSquared), 1.0, 1e-15);
}

// The leverages of the rows, gᵢᵀ·Cov·gᵢ / s² with gᵢ the slopes of ln η per unit of each fitted
// parameter, add up to the number of fitted parameters: a check of every entry of the covariance.
TEST_P(Recovery, CovarianceGivesTheRowsLeveragesThatAddUpToTheParameters) {
    const fit::FitResult fit = FitOrFail(KnownDataSet(3), GetParam());
    std::vector<long double> values;
    for (const fit::ParameterEstimate& p : fit.parameters)
        values.push_back(p.estimate);
    const fit::Model& model = CrossWlfModel();
    const long double s = fit.quality.residualStandardError;
    long double leverages = 0.0L;
    for (const fit::Measurement& m : fit.measurements) {
        std::vector<long double> slopes(values.size());
        model.Slopes(values, std::log(static_cast<long double>(m.shearRate)),
                     m.temperature + fit::CelsiusZeroInKelvin, slopes);
        std::vector<long double> g;
        for (std::size_t j = 0; j < values.size(); ++j)
            if (fit.parameters[j].fitted)
                g.push_back(model.Parameters()[j].scale == fit::Scale::Logarithmic ? slopes[j] / values[j]
                                                                                   : slopes[j]);
        for (std::size_t j = 0; j < g.size(); ++j)
            for (std::size_t k = 0; k < g.size(); ++k)
                leverages += g[j] * fit.covariance[j][k] * g[k] / (s * s);
    }
    EXPECT_NEAR(static_cast<double>(leverages), static_cast<double>(FittedCount(fit)), 1e-6);
}

// In each of 100 seeded draws with 2 % noise, is each parameter inside its 95 % interval? About
// 95 of 100 should be; intervals too narrow or too wide (a wrong quantile, a lost factor in the
// standard errors) leave that range.
TEST_P(Recovery, NoisyDrawsLandInsideTheirIntervalsAboutAsOftenAsClaimed) {
    const bool a2Free = GetParam();
    std::map<std::string, int> inside;
    for (int seed = 1; seed <= NoisyDraws; ++seed) {
        const fit::FitResult fit = FitOrFail(KnownDataSet(static_cast<std::uint64_t>(seed)), a2Free);
        for (std::size_t j = 0; j < fit.parameters.size(); ++j) {
            const fit::ParameterEstimate& p = fit.parameters[j];
            if (p.fitted)
                inside[p.name] += *p.lower <= KnownParameters[j] && KnownParameters[j] <= *p.upper;
        }
    }
    ASSERT_EQ(inside.size(), a2Free ? 5u : 4u);
    for (const auto& [parameter, count] : inside) {
        std::cout << parameter << " inside its 95 % interval in " << count << " of " << NoisyDraws
                  << " draws\n";
        EXPECT_GE(count, 89) << parameter;
        EXPECT_LE(count, 99) << parameter;
    }
}

INSTANTIATE_TEST_SUITE_P(A2, Recovery, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& a2) {
                             return a2.param ? "Free" : "Fixed";
                         });

} // namespace
} // namespace viscofit::models::testing

// SPDX-License-Identifier: GPL-3.0-or-later
// Weights and rows left out in a model's fit: a row left out is a row that is not there, and a
// whole weight k counts a row as k copies of it would.

#include "tests/models/CrossWlfDataSets.h"

#include <gtest/gtest.h>

#include <variant>

namespace viscofit::models::testing {
namespace {

fit::FitResult FitOrFail(const std::vector<fit::Measurement>& rows, bool a2Free) {
    FitOutcome outcome = FitCrossWlf(rows, KnownSettings(a2Free));
    if (const auto* failure = std::get_if<FitFailure>(&outcome))
        ADD_FAILURE() << "refused: " << failure->message;
    return std::get_if<fit::FitResult>(&outcome) ? std::get<fit::FitResult>(outcome) : fit::FitResult{};
}

class Weights : public ::testing::TestWithParam<bool> {};

// Row 16 is at 220 °C, neither the coldest nor the hottest: the bounds stay as they are.
TEST_P(Weights, ARowLeftOutIsFittedAsIfItWereNotThere) {
    constexpr std::size_t Out = 15;
    std::vector<fit::Measurement> leftOut = KnownDataSet(1);
    leftOut[Out].included = false;
    leftOut[Out].weight = 0.0; // not looked at
    std::vector<fit::Measurement> removed = KnownDataSet(1);
    removed.erase(removed.begin() + Out);
    const fit::FitResult with = FitOrFail(leftOut, GetParam());
    const fit::FitResult without = FitOrFail(removed, GetParam());

    ASSERT_EQ(with.parameters.size(), without.parameters.size());
    for (std::size_t j = 0; j < with.parameters.size(); ++j) {
        const fit::ParameterEstimate& a = with.parameters[j];
        const fit::ParameterEstimate& b = without.parameters[j];
        EXPECT_EQ(a.estimate, b.estimate) << a.name;
        EXPECT_EQ(a.standardError, b.standardError) << a.name;
        EXPECT_EQ(a.lower, b.lower) << a.name;
        EXPECT_EQ(a.upper, b.upper) << a.name;
    }
    const fit::GoodnessOfFit& q = with.quality;
    const fit::GoodnessOfFit& r = without.quality;
    EXPECT_EQ(q.rows, 40u);
    EXPECT_EQ(r.rows, 39u);
    EXPECT_EQ(q.fittedRows, 39u);
    EXPECT_EQ(q.degreesOfFreedom, r.degreesOfFreedom);
    EXPECT_EQ(q.rSquared, r.rSquared);
    EXPECT_EQ(q.residualSquares, r.residualSquares);
    EXPECT_EQ(q.residualStandardError, r.residualStandardError);
    EXPECT_EQ(q.rmsDifferencePercent, r.rmsDifferencePercent);
    EXPECT_EQ(q.maxAbsDifferencePercent, r.maxAbsDifferencePercent);
    EXPECT_EQ(q.maxDifferenceRow, r.maxDifferenceRow + (r.maxDifferenceRow > Out ? 1 : 0));
    EXPECT_EQ(q.aicc, r.aicc);
    // The row left out still has its fitted value, the model's at its shear rate and temperature.
    ASSERT_EQ(with.fittedLogViscosity.size(), 40u);
    EXPECT_EQ(with.fittedLogViscosity[Out],
              with.logViscosity(leftOut[Out].shearRate, leftOut[Out].temperature));
}

TEST_P(Weights, AWholeWeightCountsARowAsThatManyCopies) {
    // The two fits start apart and stop where the sum of squares stops telling the parameters
    // apart, which for D1 with A2 free is a few parts in 10⁹.
    std::vector<fit::Measurement> weighted = KnownDataSet(2);
    std::vector<fit::Measurement> repeated;
    for (std::size_t i = 0; i < weighted.size(); ++i) {
        weighted[i].weight = static_cast<double>(1 + i % 3);
        for (std::size_t copy = 0; copy <= i % 3; ++copy)
            repeated.push_back(KnownDataSet(2)[i]);
    }
    const fit::FitResult a = FitOrFail(weighted, GetParam());
    const fit::FitResult b = FitOrFail(repeated, GetParam());
    ASSERT_EQ(a.parameters.size(), b.parameters.size());
    for (std::size_t j = 0; j < a.parameters.size(); ++j)
        EXPECT_NEAR(static_cast<double>(a.parameters[j].estimate / b.parameters[j].estimate), 1.0, 1e-7)
            << a.parameters[j].name;
    EXPECT_NEAR(static_cast<double>(a.quality.residualSquares / b.quality.residualSquares), 1.0, 1e-12);
    ASSERT_TRUE(a.quality.rSquared && b.quality.rSquared);
    EXPECT_NEAR(static_cast<double>(*a.quality.rSquared), static_cast<double>(*b.quality.rSquared), 1e-12);
    // The degrees of freedom are those of the rows, not of the weights.
    EXPECT_EQ(a.quality.fittedRows, 40u);
    EXPECT_EQ(b.quality.fittedRows, 79u);
}

INSTANTIATE_TEST_SUITE_P(A2, Weights, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& a2) {
                             return a2.param ? "Free" : "Fixed";
                         });

} // namespace
} // namespace viscofit::models::testing

// SPDX-License-Identifier: GPL-3.0-or-later
// Rows with weights: weights of 1 leave every bit of the fit and its figures as no weights do, and
// a row that weighs 2 counts as that row twice.

#include "base/ExtendedBits.h"
#include "engine/SecondOrderResult.h"
#include "tests/engine/FitFixture.h"

#include <cmath>
#include <vector>

using namespace viscofit::base;
using namespace viscofit::engine;

namespace {

void SetWeights(FitStateRecord& state, const std::vector<double>& weights) {
    state.Weight.Resize(weights.size());
    for (std::size_t i = 1; i <= weights.size(); ++i)
        state.Weight[i] = weights[i - 1];
}

std::vector<ExtendedBits> FigureBits(const SecondOrderFit& fit) {
    std::vector<ExtendedBits> bits;
    const auto add = [&](long double value) { bits.push_back(BitsOf(value)); };
    for (const auto& p : fit.result.parameters) {
        add(p.estimate);
        add(p.standardError.value_or(-1.0L));
        add(p.lower.value_or(-1.0L));
        add(p.upper.value_or(-1.0L));
    }
    for (const auto& row : fit.result.covariance)
        for (const long double value : row)
            add(value);
    const auto& q = fit.result.quality;
    for (const long double value :
         {q.rSquared.value_or(-1.0L), q.adjustedRSquared.value_or(-1.0L), q.residualSquares,
          q.residualStandardError, q.rmsDifferencePercent, q.maxAbsDifferencePercent, q.aicc.value_or(-1.0L)})
        add(value);
    add(fit.conditionNumber.value_or(-1.0L));
    return bits;
}

class WeightedFitTest : public FitStateTest {};

TEST_F(WeightedFitTest, WeightsOfOneGiveTheBitsOfNoWeights) {
    for (const NamedRows& set : RowSetsForBitComparisons()) {
        LoadRows(set.rows);
        ASSERT_TRUE(FitModel(FitState)) << set.name;
        const FitOutputs unweighted = FitState.Fit;
        const std::vector<ExtendedBits> unweightedFigures = FigureBits(SecondOrderResult(FitState));

        SetWeights(FitState, std::vector<double>(set.rows.size(), 1.0));
        ASSERT_TRUE(FitModel(FitState)) << set.name;
        EXPECT_TRUE(FitState.Fit == unweighted) << set.name;
        EXPECT_EQ(FigureBits(SecondOrderResult(FitState)), unweightedFigures) << set.name;
        FitState.Weight.Resize(0);
    }
}

// The weighted sums are those of the rows repeated, so the fitted values agree to rounding; the
// standard errors differ only by the degrees of freedom the repeated rows add.
TEST_F(WeightedFitTest, RowOfWeightTwoCountsAsTheRowTwice) {
    // With the repeats, as many as the window's record holds.
    std::vector<RowValues> rows = FortyRows();
    rows.resize(36);
    std::vector<double> weights(rows.size(), 1.0);
    std::vector<RowValues> repeated = rows;
    for (const std::size_t twice : {2u, 9u, 23u, 31u}) {
        weights[twice] = 2.0;
        repeated.push_back(rows[twice]);
    }

    LoadRows(repeated);
    ASSERT_TRUE(FitModel(FitState));
    const SecondOrderFit expected = SecondOrderResult(FitState);

    LoadRows(rows);
    SetWeights(FitState, weights);
    ASSERT_TRUE(FitModel(FitState));
    const SecondOrderFit weighted = SecondOrderResult(FitState);

    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_LT(std::fabs(weighted.result.fittedLogViscosity[i] - expected.result.fittedLogViscosity[i]),
                  1e-9L)
            << "row " << i + 1;
    const long double n = rows.size();
    const long double degreesOfFreedomRatio = std::sqrt((n + 4 - 6) / (n - 6));
    for (std::size_t k = 0; k < CoefficientCount; ++k) {
        const long double want = *expected.result.parameters[k].standardError * degreesOfFreedomRatio;
        EXPECT_LT(std::fabs(*weighted.result.parameters[k].standardError / want - 1.0L), 1e-7L)
            << CoefficientNames[k];
    }
    EXPECT_LT(std::fabs(weighted.result.quality.residualSquares - expected.result.quality.residualSquares),
              1e-12L);
    EXPECT_EQ(weighted.result.measurements[2].weight, 2.0);
}

} // namespace

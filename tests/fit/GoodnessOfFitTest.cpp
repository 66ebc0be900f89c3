// SPDX-License-Identifier: GPL-3.0-or-later
// The goodness of fit of every model: a whole weight k counts a row as k copies of it would, and a
// row left out of the fit counts nowhere but in the number of rows.

#include "fit/GoodnessOfFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace viscofit::fit {
namespace {

// Ten rows of a fit, the fourth the worst.
std::vector<RowFit> Rows() {
    std::vector<RowFit> rows;
    for (int i = 0; i < 10; ++i) {
        const long double log = 0.3L * i - 1.0L;
        const long double residual = (i == 3 ? 0.2L : 0.01L) * ((i % 2) != 0 ? 1 : -1);
        rows.push_back({log, log - residual, 100.0L * -std::expm1(-residual)});
    }
    return rows;
}

void ExpectNear(long double actual, long double expected, const char* what) {
    EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected),
                1e-15 * std::fabs(static_cast<double>(expected)) + 1e-18)
        << what;
}

TEST(GoodnessOfFit, AWholeWeightCountsARowAsThatManyCopies) {
    std::vector<RowFit> weighted = Rows();
    std::vector<RowFit> repeated;
    for (std::size_t i = 0; i < weighted.size(); ++i) {
        weighted[i].weight = static_cast<long double>(1 + i % 3);
        for (std::size_t copy = 0; copy <= i % 3; ++copy)
            repeated.push_back(Rows()[i]);
    }
    const GoodnessOfFit a = MeasureGoodnessOfFit(weighted, 2);
    const GoodnessOfFit b = MeasureGoodnessOfFit(repeated, 2);
    ExpectNear(a.residualSquares, b.residualSquares, "residual squares");
    ExpectNear(*a.rSquared, *b.rSquared, "R²");
    ExpectNear(a.rmsDifferencePercent, b.rmsDifferencePercent, "RMS difference");
    EXPECT_EQ(a.maxAbsDifferencePercent, b.maxAbsDifferencePercent);
    // The degrees of freedom are the rows', whatever their weights.
    EXPECT_EQ(a.fittedRows, 10u);
    EXPECT_EQ(a.degreesOfFreedom, 8u);
    EXPECT_EQ(b.degreesOfFreedom, 17u);
}

TEST(GoodnessOfFit, ARowLeftOutCountsOnlyAmongTheRows) {
    std::vector<RowFit> leftOut = Rows();
    leftOut[3].included = false;
    std::vector<RowFit> removed = Rows();
    removed.erase(removed.begin() + 3);
    const GoodnessOfFit a = MeasureGoodnessOfFit(leftOut, 2);
    const GoodnessOfFit b = MeasureGoodnessOfFit(removed, 2);
    EXPECT_EQ(a.rows, 10u);
    EXPECT_EQ(a.fittedRows, 9u);
    EXPECT_EQ(a.degreesOfFreedom, b.degreesOfFreedom);
    EXPECT_EQ(a.residualSquares, b.residualSquares);
    EXPECT_EQ(a.rSquared, b.rSquared);
    EXPECT_EQ(a.adjustedRSquared, b.adjustedRSquared);
    EXPECT_EQ(a.residualStandardError, b.residualStandardError);
    EXPECT_EQ(a.rmsDifferencePercent, b.rmsDifferencePercent);
    EXPECT_EQ(a.maxAbsDifferencePercent, b.maxAbsDifferencePercent);
    EXPECT_EQ(a.aicc, b.aicc);
    EXPECT_EQ(a.tQuantile, b.tQuantile);
    // The worst row is out: the largest difference is another's, numbered among every row.
    EXPECT_NE(a.maxDifferenceRow, 4u);
    EXPECT_EQ(a.maxDifferenceRow, b.maxDifferenceRow + (b.maxDifferenceRow > 3 ? 1 : 0));
}

// ln η 0, 1, 2 fitted as 0, 1, 1, the last row weighing 2, with one parameter: the weighted mean is
// 1.25, the squares 2 and 2.75, and 2 / (3 − 1) makes the residual standard error 1.
TEST(GoodnessOfFit, WeightedFiguresOfASmallCase) {
    const std::vector<RowFit> rows = {{0.0L, 0.0L, 0.0L}, {1.0L, 1.0L, 0.0L}, {2.0L, 1.0L, -100.0L, 2.0L}};
    const GoodnessOfFit q = MeasureGoodnessOfFit(rows, 1);
    EXPECT_EQ(q.residualSquares, 2.0L);
    EXPECT_EQ(q.residualStandardError, 1.0L);
    ExpectNear(*q.rSquared, 1.0L - 2.0L / 2.75L, "R²");
    ExpectNear(q.rmsDifferencePercent, std::sqrt(2.0L * 10000.0L / 4.0L), "RMS difference");
    EXPECT_EQ(q.maxDifferenceRow, 3u);
    EXPECT_FALSE(q.aicc) << "3 rows leave no room for the two counted parameters";
}

} // namespace
} // namespace viscofit::fit

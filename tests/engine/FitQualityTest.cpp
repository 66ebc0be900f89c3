// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SecondOrderResult.h"
#include "fit/StudentT.h"
#include "tests/engine/FitFixture.h"
#include "tests/engine/FitQualityExpected.h"

#include <algorithm>
#include <cmath>

using namespace viscofit::base;
using namespace viscofit::engine;
using viscofit::fit::StudentTTwoSidedQuantile;

namespace {

constexpr long double Agreement = 1e-9L;

long double Relative(long double actual, long double expected) {
    return std::fabs(actual - expected) / std::fabs(expected);
}

#define EXPECT_AGREES(actual, expected, what)                                                                \
    EXPECT_LE(Relative(actual, expected), Agreement)                                                         \
        << what << ": " << static_cast<double>(actual) << " against " << static_cast<double>(expected)

class FitQualityTest : public FitStateTest {
protected:
    SecondOrderFit FitAndMeasure(const std::vector<QualityRow>& rows) {
        FitState.DataCount = static_cast<std::uint8_t>(rows.size());
        for (std::size_t i = 1; i <= rows.size(); ++i) {
            FitState.Viscosity[i] = rows[i - 1].viscosity;
            FitState.ShearRate[i] = rows[i - 1].shearRate;
            FitState.Temperature[i] = rows[i - 1].temperature;
        }
        EXPECT_TRUE(FitModel(FitState));
        return SecondOrderResult(FitState);
    }

    // The largest change of a row's fitted ln η between the exact coefficients and the fit's.
    long double FittedLogDrift(const ExpectedQuality& e) {
        long double largest = 0.0L;
        for (std::size_t i = 1; i <= FitState.DataCount; ++i) {
            long double drift = FitState.Fit.Intercept - e.coefficients[0];
            for (std::size_t r = 1; r <= Equations; ++r)
                drift += (FitState.Fit.Slope[r] - e.coefficients[r]) * FitState.Fit.Design[i][r];
            largest = std::max(largest, std::fabs(drift));
        }
        return largest;
    }

    static void ExpectNoNaN(const SecondOrderFit& fit) {
        const viscofit::fit::GoodnessOfFit& q = fit.result.quality;
        std::vector<long double> values = {q.residualStandardError, q.rmsDifferencePercent,
                                           q.maxAbsDifferencePercent, q.tQuantile};
        for (const auto& figure : {q.rSquared, q.adjustedRSquared, fit.conditionNumber})
            if (figure)
                values.push_back(*figure);
        for (const viscofit::fit::ParameterEstimate& c : fit.result.parameters)
            for (const auto& figure : {c.standardError, TValue(c), c.lower, c.upper})
                if (figure)
                    values.push_back(*figure);
        for (long double value : values)
            EXPECT_TRUE(std::isfinite(value));
    }

    static std::vector<QualityRow> DefaultWithViscosity(double viscosity) {
        std::vector<QualityRow> rows;
        for (const RowValues& row : DefaultRowValues)
            rows.push_back({viscosity, row.shearRate, row.temperature});
        return rows;
    }
};

TEST_F(FitQualityTest, AgreesWithTheIndependentCalculation) {
    for (const FitQualityCase& test : FitQualityCases) {
        SCOPED_TRACE(test.name);
        const SecondOrderFit fit = FitAndMeasure(test.rows);
        const viscofit::fit::GoodnessOfFit& q = fit.result.quality;
        const ExpectedQuality& e = test.expected;
        EXPECT_EQ(q.fittedRows, test.rows.size());
        EXPECT_EQ(q.degreesOfFreedom, test.rows.size() - 6);
        ASSERT_TRUE(q.rSquared && q.adjustedRSquared && fit.conditionNumber);
        EXPECT_AGREES(*q.rSquared, e.rSquared, "R²");
        EXPECT_AGREES(*q.adjustedRSquared, e.adjustedRSquared, "adjusted R²");
        EXPECT_AGREES(q.residualStandardError, e.residualStandardError, "residual standard error");
        // The differences are the report's, from the fit's own coefficients; where those leave the
        // exact least-squares ones, each row's difference moves by up to 100·|Δ ln η| per cent.
        const long double allowance = 100.0L * FittedLogDrift(e);
        EXPECT_LE(std::fabs(q.rmsDifferencePercent - e.rmsDifferencePercent),
                  Agreement * e.rmsDifferencePercent + allowance);
        EXPECT_LE(std::fabs(q.maxAbsDifferencePercent - e.maxAbsDifferencePercent),
                  Agreement * e.maxAbsDifferencePercent + allowance);
        EXPECT_EQ(q.maxDifferenceRow, e.maxDifferenceRow);
        EXPECT_AGREES(q.tQuantile, e.tQuantile, "t quantile");
        EXPECT_AGREES(*fit.conditionNumber, e.conditionNumber, "condition number");
        ASSERT_EQ(fit.result.covariance.size(), CoefficientCount);
        for (std::size_t k = 0; k < CoefficientCount; ++k) {
            SCOPED_TRACE(CoefficientNames[k]);
            const viscofit::fit::ParameterEstimate& c = fit.result.parameters[k];
            EXPECT_EQ(c.name, CoefficientNames[k]);
            ASSERT_TRUE(c.standardError && TValue(c) && c.lower && c.upper);
            EXPECT_AGREES(fit.result.covariance[k][k], e.standardErrors[k] * e.standardErrors[k], "variance");
            EXPECT_AGREES(*c.standardError, e.standardErrors[k], "standard error");
            // The estimate is the fit's own, which is not the exact least-squares one in every
            // digit (nearly collinear data lose the most); the figures built on it are checked
            // against it.
            EXPECT_LE(Relative(c.estimate, e.coefficients[k]), 1e-4L);
            EXPECT_AGREES(*TValue(c), c.estimate / e.standardErrors[k], "t value");
            EXPECT_AGREES(*c.lower, c.estimate - e.tQuantile * e.standardErrors[k], "lower bound");
            EXPECT_AGREES(*c.upper, c.estimate + e.tQuantile * e.standardErrors[k], "upper bound");
        }
    }
}

// The leverages of the rows, xᵢᵀ·Cov·xᵢ / s² with xᵢ = (1, the design row), add up to the number of
// coefficients: a check of every entry of the covariance, off the diagonal too.
TEST_F(FitQualityTest, CovarianceGivesTheRowsLeveragesThatAddUpToTheCoefficients) {
    LoadRows(FortyRows());
    ASSERT_TRUE(FitModel(FitState));
    const SecondOrderFit fit = SecondOrderResult(FitState);
    const long double s = fit.result.quality.residualStandardError;
    long double leverages = 0.0L;
    for (std::size_t i = 1; i <= FitState.DataCount; ++i) {
        long double x[CoefficientCount] = {1.0L};
        for (std::size_t r = 1; r < CoefficientCount; ++r)
            x[r] = FitState.Fit.Design[i][r];
        for (std::size_t j = 0; j < CoefficientCount; ++j)
            for (std::size_t k = 0; k < CoefficientCount; ++k)
                leverages += x[j] * fit.result.covariance[j][k] * x[k] / (s * s);
    }
    EXPECT_NEAR(static_cast<double>(leverages), 6.0, 1e-6);
}

TEST_F(FitQualityTest, LeavesTheFitAsItWas) {
    LoadRows(DefaultRowValues);
    ASSERT_TRUE(FitModel(FitState));
    const EquationVector slopes = FitState.Fit.Slope;
    const double intercept = FitState.Fit.Intercept;
    const RowReals percent = FitState.Fit.DifferencePercent;
    SecondOrderResult(FitState);
    for (std::size_t r = 1; r <= Equations; ++r)
        EXPECT_EQ(FitState.Fit.Slope[r], slopes[r]);
    EXPECT_EQ(FitState.Fit.Intercept, intercept);
    for (std::size_t i = 1; i <= FitState.DataCount; ++i)
        EXPECT_EQ(FitState.Fit.DifferencePercent[i], percent[i]);
}

// ln η the same in every row: nothing to explain, so no R², but every other figure stands.
TEST_F(FitQualityTest, EqualViscositiesHaveNoRSquared) {
    const SecondOrderFit fit = FitAndMeasure(DefaultWithViscosity(2.5));
    const viscofit::fit::GoodnessOfFit& q = fit.result.quality;
    EXPECT_FALSE(q.rSquared);
    EXPECT_FALSE(q.adjustedRSquared);
    EXPECT_LT(q.residualStandardError, 1e-9L);
    EXPECT_LT(q.maxAbsDifferencePercent, 1e-6L);
    ExpectNoNaN(fit);
}

// A viscosity of 1 everywhere makes ln η exactly 0, every slope 0 and every residual 0: the
// standard errors are 0, so there is no t value and each interval is the estimate itself.
TEST_F(FitQualityTest, ExactFitHasNoTValues) {
    const SecondOrderFit fit = FitAndMeasure(DefaultWithViscosity(1.0));
    const viscofit::fit::GoodnessOfFit& q = fit.result.quality;
    EXPECT_EQ(q.residualStandardError, 0.0L);
    EXPECT_EQ(q.rmsDifferencePercent, 0.0L);
    EXPECT_EQ(q.maxDifferenceRow, 1u);
    for (const viscofit::fit::ParameterEstimate& c : fit.result.parameters) {
        ASSERT_TRUE(c.standardError);
        EXPECT_EQ(*c.standardError, 0.0L);
        EXPECT_FALSE(TValue(c));
        EXPECT_EQ(*c.lower, c.estimate);
        EXPECT_EQ(*c.upper, c.estimate);
    }
    ExpectNoNaN(fit);
}

// Data made from the model: residuals at the level of rounding, figures finite and R² 1.
TEST_F(FitQualityTest, DataFromTheModelGiveFiniteFigures) {
    std::vector<QualityRow> rows;
    for (const RowValues& row : DefaultRowValues) {
        const double lg = std::log(row.shearRate);
        const double t = row.temperature;
        rows.push_back(
            {std::exp(-9.0 - 0.17 * lg - 0.06 * lg * lg + 0.11 * t - 0.00028 * t * t + 0.0025 * t * lg),
             row.shearRate, t});
    }
    const SecondOrderFit fit = FitAndMeasure(rows);
    const viscofit::fit::GoodnessOfFit& q = fit.result.quality;
    ASSERT_TRUE(q.rSquared);
    EXPECT_NEAR(static_cast<double>(*q.rSquared), 1.0, 1e-12);
    EXPECT_LT(q.maxAbsDifferencePercent, 1e-6L);
    ExpectNoNaN(fit);
}

TEST(StudentTTest, QuantilesMatchReferenceValues) {
    struct Case {
        long double coverage;
        unsigned degreesOfFreedom;
        long double expected;
    };
    // From tools/fit-quality-reference.py --quantiles: the integral of the density.
    const Case cases[] = {
        {0.95L, 1, 12.706204736179128L},  {0.95L, 2, 4.302652729749644L},   {0.95L, 3, 3.1824463052837464L},
        {0.95L, 5, 2.570581835636335L},   {0.95L, 33, 2.0345152974493823L}, {0.99L, 12, 3.054539589393129L},
        {0.99L, 34, 2.7283943670709236L},
    };
    for (const Case& c : cases)
        EXPECT_LE(Relative(StudentTTwoSidedQuantile(c.coverage, c.degreesOfFreedom), c.expected), 1e-12L)
            << c.degreesOfFreedom << " degrees of freedom, coverage " << static_cast<double>(c.coverage);
}

} // namespace

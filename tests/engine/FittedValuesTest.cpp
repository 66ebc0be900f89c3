// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FittedValues.h"
#include "engine/GaussSolve.h"
#include "engine/NormalEquations.h"
#include "tests/engine/FitFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace viscofit::base;
using namespace viscofit::engine;

namespace {

// Pins down the step that turns a solved system into an intercept, fitted viscosities, differences
// and percentages. The tests run on the shared fixture's 1-based record: some load rows and run
// the whole fit, others set a few slopes, means and design entries by hand and run just the last
// step, so that the expected result can be worked out on paper. A second fit in plain doubles
// shows that the last digits of the reference coefficients depend on extended precision. Exact
// comparisons are deliberate, because the order of operations and the rounding at each store are
// part of what is tested.
std::string Digits(double value, int significant) {
    // Fifteen digits with sign, point and exponent need fewer than 25 characters, so 40 leave room
    // to spare.
    char text[40];
    // %g drops trailing zeros, so an expected text may be shorter than the precision: A11 is asked
    // for 15 digits and shows 14 because the fifteenth is 0.
    std::snprintf(text, sizeof text, "%.*g", significant, value);
    return text;
}

using FittedValues = FitStateTest;

// The slope index follows the design columns (ln of the shear rate, its square, T, T², T times the
// logarithm), not the coefficient names: A11 is slope 2 and A2 is slope 3.
struct PrintedValue {
    const char* name;
    // A plain function pointer suffices because the lambdas in the table capture nothing.
    double (*value)(const FitOutputs& fit);
    int significant;
    const char* expected;
};

// T and T² are nearly collinear over 280..290 °C: these digits hold only when every
// intermediate stays in extended precision.
const PrintedValue defaultDataResults[] = {
    {"A0", [](const FitOutputs& f) { return f.Intercept; }, 15, "-9.36100552124071"},
    {"A1", [](const FitOutputs& f) { return f.Slope[1]; }, 15, "-0.171328398100966"},
    {"A11", [](const FitOutputs& f) { return f.Slope[2]; }, 15, "-0.060642982774343"},
    {"A2", [](const FitOutputs& f) { return f.Slope[3]; }, 15, "0.110169235242545"},
    {"A22", [](const FitOutputs& f) { return f.Slope[4]; }, 15, "-0.000278052684764381"},
    {"A12", [](const FitOutputs& f) { return f.Slope[5]; }, 15, "0.00255509935621912"},
    {"row 1 fitted viscosity", [](const FitOutputs& f) { return f.FittedViscosity[1]; }, 7, "2.475961"},
    {"row 1 per cent", [](const FitOutputs& f) { return f.DifferencePercent[1]; }, 7, "-1.473814"},
    {"row 18 fitted viscosity", [](const FitOutputs& f) { return f.FittedViscosity[18]; }, 7, "0.1027056"},
    {"row 18 per cent", [](const FitOutputs& f) { return f.DifferencePercent[18]; }, 7, "2.185101"},
};

TEST_F(FittedValues, DefaultDataGiveTheKnownCoefficients) {
    LoadRows(DefaultRowValues);
    // An unsolved fit would leave nothing worth comparing, so the test ends here on false.
    ASSERT_TRUE(FitModel(FitState));
    for (const PrintedValue& v : defaultDataResults)
        EXPECT_EQ(Digits(v.value(FitState.Fit), v.significant), v.expected) << v.name;
    // The sign is measured minus fitted. Row 1 measures 2.44 against 2.475961 fitted, which gives
    // -0.035961 and, divided by 2.44, -1.4738 per cent; row 18 lies on the other side.
    EXPECT_GT(FitState.Fit.Difference[18], 0.0);
    EXPECT_LT(FitState.Fit.Difference[1], 0.0);
}

// The same fit with every intermediate rounded to double, as a plain implementation would do it.
struct PlainFit {
    double intercept;
    // Index 0 stays unused, so the indices match the 1-based slopes of the real fit.
    double slope[6];
};

// Follows the steps of the real fit: design rows, sums and means, centred cross products,
// elimination, back substitution, intercept. The design array is sized by MaxRows, so the caller
// must not pass more rows than that, and n must not be 0 because the means divide by it.
PlainFit FitInDoubles(std::span<const RowValues> rows) {
    const std::size_t n = rows.size();
    double design[MaxRows][7];
    for (std::size_t i = 0; i < n; ++i) {
        const double l = std::log(rows[i].shearRate);
        const double t = rows[i].temperature;
        // The leading 0 pads column 0, which keeps the logarithm of the shear rate in column 1 and
        // that of the viscosity in column 6.
        const double row[7] = {0, l, l * l, t, t * t, l * t, std::log(rows[i].viscosity)};
        std::copy(row, row + 7, design[i]);
    }
    // The sums start at zero because they are added to; the means and the matrix are written
    // before they are read, from index 1 on.
    double sum[7] = {}, mean[7], m[6][7];
    for (int c = 1; c <= 6; ++c) {
        for (std::size_t i = 0; i < n; ++i)
            sum[c] += design[i][c];
        mean[c] = sum[c] / static_cast<double>(n);
    }
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 6; ++c) {
            double cross = 0;
            for (std::size_t i = 0; i < n; ++i)
                cross += design[i][r] * design[i][c];
            // The product gets a double of its own, so it is rounded before the division, and the
            // quotient is rounded again before the subtraction.
            const double product = sum[r] * sum[c];
            const double centring = product / static_cast<double>(n);
            m[r][c] = cross - centring;
        }
    PlainFit fit{};
    // Elimination without row exchange. Column 6 carries the right-hand side along, and j starts
    // at k + 1, so m[i][k] keeps its value while the whole row still needs it.
    for (int k = 1; k <= 4; ++k)
        for (int i = k + 1; i <= 5; ++i)
            for (int j = k + 1; j <= 6; ++j) {
                const double product = m[k][j] * m[i][k];
                const double quotient = product / m[k][k];
                m[i][j] -= quotient;
            }
    // Runs upwards because row r needs the slopes r + 1 to 5 already found.
    for (int r = 5; r >= 1; --r) {
        double b = m[r][6];
        for (int j = r + 1; j <= 5; ++j)
            b -= fit.slope[j] * m[r][j];
        fit.slope[r] = b / m[r][r];
    }
    double slopeMeanSum = 0;
    for (int r = 1; r <= 5; ++r)
        slopeMeanSum += fit.slope[r] * mean[r];
    // The fitted surface passes through the column means, so the intercept is the mean logarithm
    // of the viscosity less the slopes times their means.
    fit.intercept = mean[6] - slopeMeanSum;
    return fit;
}

// The intercept agrees with the extended one in its first 8 digits (-9.3610055) and slope 3 in its
// first 9 (0.110169235). The digits after that tell the two ways of computing apart.
TEST_F(FittedValues, PlainDoublesGiveOtherCoefficients) {
    const PlainFit plain = FitInDoubles(DefaultRowValues);
    EXPECT_EQ(Digits(plain.intercept, 15), "-9.36100554555263");
    EXPECT_EQ(Digits(plain.slope[3], 15), "0.110169235413519");
}

TEST_F(FittedValues, ModelDataFitWithoutDifference) {
    LoadRows(DefaultRowValues);
    // Replaces the measured viscosities by values from the model's own formula; shear rates and
    // temperatures stay as loaded. The fit can then reproduce each row up to rounding, and 1e-8
    // per cent allows a relative error of 1e-10.
    for (std::size_t i = 1; i <= FitState.DataCount; ++i) {
        const double l = std::log(FitState.ShearRate[i]);
        const double t = FitState.Temperature[i];
        FitState.Viscosity[i] =
            std::exp(-9.0 - 0.2 * l - 0.05 * l * l + 0.1 * t - 0.0003 * t * t + 0.003 * t * l);
    }
    ASSERT_TRUE(FitModel(FitState));
    for (std::size_t i = 1; i <= FitState.DataCount; ++i)
        EXPECT_LT(std::fabs(FitState.Fit.DifferencePercent[i]), 1e-8) << "row " << i;
}

// 2^70 absorbs the intercept of 1 before the second product takes 2^70 away again: adding the
// intercept last would give 1.
TEST_F(FittedValues, InterceptJoinsAfterTheFirstProduct) {
    FitState.DataCount = 1;
    // Column 6 is the mean logarithm of the viscosity. The means of columns 1 and 2 must be zero
    // here, or the huge slopes would swamp the intercept of 1.
    FitState.Fit.ColumnMean[6] = 1.0;
    FitState.Fit.Slope[1] = std::ldexp(1.0, 70);
    FitState.Fit.Slope[2] = -std::ldexp(1.0, 70);
    FitState.Fit.Design[1][1] = 1.0;
    FitState.Fit.Design[1][2] = 1.0;
    FitState.Viscosity[1] = 2.0;
    ComputeFittedValues(FitState);
    EXPECT_EQ(FitState.Fit.Intercept, 1.0);
    EXPECT_EQ(FitState.Fit.FittedLog[1], 0.0);
    EXPECT_EQ(FitState.Fit.FittedViscosity[1], 1.0);
    EXPECT_EQ(FitState.Fit.Difference[1], 1.0);
    // The difference is taken relative to the measured viscosity: 1 / 2 gives 50, while dividing
    // by the fitted 1 would give 100.
    EXPECT_EQ(FitState.Fit.DifferencePercent[1], 50.0);
}

// 1 + 2^-53 rounds back to 1 at each store; summed unrounded the two halves would make 1 + 2^-52.
TEST_F(FittedValues, SlopeMeanSumIsRoundedAfterEveryTerm) {
    FitState.Fit.Slope[1] = 1.0;
    FitState.Fit.Slope[2] = std::ldexp(1.0, -53);
    FitState.Fit.Slope[3] = std::ldexp(1.0, -53);
    for (std::size_t r = 1; r <= 3; ++r)
        FitState.Fit.ColumnMean[r] = 1.0;
    FitState.Fit.ColumnMean[6] = 2.0;
    ComputeFittedValues(FitState);
    EXPECT_EQ(FitState.Fit.SlopeMeanSum, 1.0);
    // 2 - 1 is exact. An unrounded sum of 1 + 2^-52 would show here as 1 - 2^-52.
    EXPECT_EQ(FitState.Fit.Intercept, 1.0);
}

// A fitted viscosity of exactly 1: multiplying by 100 before dividing would give 49.315762797769892.
TEST_F(FittedValues, PerCentDividesFirst) {
    FitState.DataCount = 1;
    // With slopes and means at zero the fitted logarithm is 0 and its exponential exactly 1, so
    // the viscosity is the one input that matters.
    FitState.Viscosity[1] = 1.973;
    ComputeFittedValues(FitState);
    EXPECT_EQ(FitState.Fit.FittedViscosity[1], 1.0);
    EXPECT_EQ(FitState.Fit.Difference[1], 1.973 - 1.0);
    EXPECT_EQ(FitState.Fit.DifferencePercent[1], 49.315762797769899);
}

struct ExponentCase {
    const char* name;
    double fittedLog;
    bool overflows;
    double fittedViscosity;
    double differencePercent;
};

// The largest double is near e^709.78, so 710 is just too much; e^-800 is far below the smallest
// subnormal and becomes 0, which makes the percentage (2 - 0) / 2 * 100 = 100.
const ExponentCase exponentCases[] = {
    {"overflow", 710.0, true, -1.0, -1.0},
    {"underflow to zero", -800.0, false, 0.0, 100.0},
};

TEST_F(FittedValues, ExponentialOverflowRaisesUnderflowDoesNot) {
    for (const ExponentCase& c : exponentCases) {
        // The cases share one fixture object, so it is set up again to keep one case's values out
        // of the next.
        SetUp();
        FitState.DataCount = 1;
        FitState.Fit.ColumnMean[6] = c.fittedLog;
        FitState.Viscosity[1] = 2.0;
        // Markers no real result would have: after an overflow they must still be there, after an
        // underflow they must have been replaced.
        FitState.Fit.FittedViscosity[1] = -1.0;
        FitState.Fit.DifferencePercent[1] = -1.0;
        try {
            ComputeFittedValues(FitState);
            EXPECT_FALSE(c.overflows) << c.name;
        } catch (const FloatingPointError& error) {
            EXPECT_TRUE(c.overflows) << c.name;
            EXPECT_EQ(error.fault(), FpFault::Overflow) << c.name;
        }
        // The logarithm is stored before its exponential is taken, so it is present even when the
        // exponential overflows.
        EXPECT_EQ(FitState.Fit.FittedLog[1], c.fittedLog) << c.name;
        EXPECT_EQ(FitState.Fit.FittedViscosity[1], c.fittedViscosity) << c.name;
        EXPECT_EQ(FitState.Fit.DifferencePercent[1], c.differencePercent) << c.name;
    }
}

TEST_F(FittedValues, ShorterFitLeavesLaterRowsAlone) {
    LoadRows(DefaultRowValues);
    ASSERT_TRUE(FitModel(FitState));
    RowReals* const perRow[] = {&FitState.Fit.FittedLog, &FitState.Fit.FittedViscosity,
                                &FitState.Fit.Difference, &FitState.Fit.DifferencePercent};
    // Holds copies, since the pointers above refer to arrays that the second fit writes to.
    std::vector<RowReals> before;
    for (const RowReals* values : perRow)
        before.push_back(*values);
    const auto designBefore = FitState.Fit.Design;

    // Rows 1, 8 and 14 bring in 280, 285 and 290 °C. With just two temperatures T² would be a
    // linear function of T, and the system could not be solved.
    const RowValues eightRows[] = {DefaultRowValues[0],  DefaultRowValues[1], DefaultRowValues[2],
                                   DefaultRowValues[6],  DefaultRowValues[7], DefaultRowValues[8],
                                   DefaultRowValues[12], DefaultRowValues[13]};
    LoadRows(eightRows);
    ASSERT_TRUE(FitModel(FitState));

    for (std::size_t k = 0; k < std::size(perRow); ++k) {
        // Row 1 must change, or the unchanged later rows would prove nothing about the second fit.
        EXPECT_NE((*perRow[k])[1], before[k][1]) << "array " << k << " row 1 was not refitted";
        for (std::size_t i = 9; i <= 18; ++i)
            EXPECT_EQ((*perRow[k])[i], before[k][i]) << "array " << k << " row " << i;
    }
    for (std::size_t i = 9; i <= 18; ++i)
        for (std::size_t c = 1; c <= DesignColumns; ++c)
            EXPECT_EQ(FitState.Fit.Design[i][c], designBefore[i][c])
                << "design row " << i << ", column " << c;
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/NormalEquations.h"
#include "engine/GaussSolve.h"
#include "tests/engine/FitFixture.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace viscofit::base;
using namespace viscofit::engine;

namespace {

using NormalEquations = FitStateTest;

// Checks how measured rows become the centred normal equations: the design matrix, its column sums
// and means, the 5 by 6 matrix and the separate right-hand side. Most tests load rows, build the
// equations and compare stored values bit for bit, because a second rounding or another order of
// summation would already change the last place. Small integers give results that can be checked
// by hand, a shear rate of 1 gives a singular system, and huge temperatures provoke overflow. The
// last test recomputes the sums one by one from the same design rows as a reference.
std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// Correctly rounded values: columns 2 and 5 come from the unrounded logarithm, so row 1's
// column 2 and row 8's column 5 are one unit in the last place away from what squaring or
// scaling the stored column 1 would give (21.207592441913597, 1823.1249517366016).
struct DesignCase {
    const char* name;
    std::size_t row;
    // In order: ln of the shear rate, its square, T, T², T times the logarithm, ln of the
    // viscosity. Design column c is found at index c - 1.
    double columns[6];
};

const DesignCase designCases[] = {
    {"row 1",
     1,
     {4.605170185988092, 21.207592441913594, 280.0, 78400.0, 1289.4476520766657, 0.8919980393051105}},
    {"row 8",
     8,
     {6.396929655216146, 40.920709013783764, 285.0, 81225.0, 1823.1249517366018, 0.5877866649021191}},
    {"row 14",
     14,
     {5.703782474656201, 32.53313451819522, 290.0, 84100.0, 1654.0969176502983, 0.4762341789963717}},
};

TEST_F(NormalEquations, DesignRowsRoundEachValueOnce) {
    LoadRows(DefaultRowValues);
    BuildNormalEquations(FitState);
    for (const DesignCase& c : designCases)
        for (std::size_t column = 1; column <= DesignColumns; ++column)
            EXPECT_EQ(FitState.Fit.Design[c.row][column], c.columns[column - 1])
                << c.name << ", column " << column;
}

TEST_F(NormalEquations, TemperatureIsCopiedBitForBit) {
    LoadRows(DefaultRowValues);
    // One unit in the last place below 285, and the next line one above 280: a detour through
    // fewer digits or a calculation would lose either.
    FitState.Temperature[3] = 284.99999999999994;
    FitState.Temperature[4] = std::nextafter(280.0, 300.0);
    BuildNormalEquations(FitState);
    for (std::size_t i = 1; i <= FitState.DataCount; ++i)
        EXPECT_EQ(Bits(FitState.Fit.Design[i][3]), Bits(FitState.Temperature[i])) << "row " << i;
}

// With T = 1..8 and shear rate e^0 = 1 every centred entry is a small integer.
TEST_F(NormalEquations, CentredFromTheSums) {
    // Shear rate and viscosity of 1 make their logarithms zero, which leaves columns 3 and 4, T
    // and T², as the ones with content.
    for (std::size_t i = 1; i <= 8; ++i) {
        FitState.Viscosity[i] = 1.0;
        FitState.ShearRate[i] = 1.0;
        FitState.Temperature[i] = static_cast<double>(i);
    }
    // The rows were written straight into the record, so the count has to be set by hand.
    FitState.DataCount = 8;
    BuildNormalEquations(FitState);
    // 36 is 1 + 2 + ... + 8 and 204 the sum of the squares. The cubes add up to 1296 and the
    // fourth powers to 8772, the uncentred entries used below.
    EXPECT_EQ(FitState.Fit.ColumnSum[3], 36.0);
    EXPECT_EQ(FitState.Fit.ColumnSum[4], 204.0);
    EXPECT_EQ(FitState.Fit.ColumnMean[3], 4.5);
    EXPECT_EQ(FitState.Fit.ColumnMean[4], 25.5);
    EXPECT_EQ(FitState.Fit.Normal[3][3], 42.0);   // 204 - 36 * 36 / 8
    EXPECT_EQ(FitState.Fit.Normal[3][4], 378.0);  // 1296 - 36 * 204 / 8
    EXPECT_EQ(FitState.Fit.Normal[4][4], 3570.0); // 8772 - 204 * 204 / 8
}

TEST_F(NormalEquations, SystemIsSymmetricAndKeepsItsRightHandSide) {
    LoadRows(DefaultRowValues);
    BuildNormalEquations(FitState);
    for (std::size_t r = 1; r <= Equations; ++r) {
        for (std::size_t c = 1; c <= Equations; ++c)
            EXPECT_EQ(Bits(FitState.Fit.Normal[r][c]), Bits(FitState.Fit.Normal[c][r])) << r << ", " << c;
        // The right-hand side is held twice, in column 6 and in its own vector, because the solver
        // overwrites the vector it is given.
        EXPECT_EQ(Bits(FitState.Fit.NormalRhs[r]), Bits(FitState.Fit.Normal[r][6])) << r;
    }

    // Saved before the solve, since the matrix itself is changed by the elimination.
    EquationVector rightHandSide;
    for (std::size_t r = 1; r <= Equations; ++r)
        rightHandSide[r] = FitState.Fit.Normal[r][6];
    // Four elimination steps for five unknowns. Column 6 of the matrix must come through
    // untouched.
    ASSERT_TRUE(GaussSolve(4, 5, FitState.Fit.Normal, FitState.Fit.Slope, FitState.Fit.NormalRhs));
    for (std::size_t r = 1; r <= Equations; ++r)
        EXPECT_EQ(Bits(FitState.Fit.Normal[r][6]), Bits(rightHandSide[r])) << r;
}

TEST_F(NormalEquations, ShearRateOneEverywhereCannotBeSolved) {
    LoadRows(DefaultRowValues);
    for (std::size_t i = 1; i <= FitState.DataCount; ++i)
        FitState.ShearRate[i] = 1.0;
    BuildNormalEquations(FitState);
    // ln 1 = 0 makes the logarithm, its square and its product with T vanish, so rows and columns
    // 1, 2 and 5 are zero.
    for (std::size_t k : {1u, 2u, 5u}) {
        for (std::size_t j = 1; j <= Equations; ++j) {
            // Zero bits mean +0.0; a -0.0 from the centring would fail here although it compares
            // equal to 0.
            EXPECT_EQ(Bits(FitState.Fit.Normal[k][j]), 0u) << k << ", " << j;
            EXPECT_EQ(Bits(FitState.Fit.Normal[j][k]), 0u) << j << ", " << k;
        }
        EXPECT_EQ(Bits(FitState.Fit.NormalRhs[k]), 0u) << k;
    }
    // Elimination passes over the zero pivot because the entries below it are zero too, and the
    // zero on the last diagonal then stops the solve. The result is false, not an exception.
    EXPECT_FALSE(FitModel(FitState));
}

// Indices run from 1 to count. NaN is refused as well as infinity, and a count of 0 gives true.
template <typename Array> bool AllFinite(const Array& values, std::size_t count) {
    for (std::size_t i = 1; i <= count; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

bool NoInfinityLeft(const FitOutputs& fit) {
    // Looks at the full capacity, not just the loaded rows, so a stray infinity beyond them is
    // found too.
    for (std::size_t i = 1; i <= MaxRows; ++i)
        if (!AllFinite(fit.Design[i], DesignColumns))
            return false;
    for (std::size_t r = 1; r <= Equations; ++r)
        if (!AllFinite(fit.Normal[r], DesignColumns))
            return false;
    return AllFinite(fit.ColumnSum, DesignColumns) && AllFinite(fit.ColumnMean, DesignColumns) &&
           AllFinite(fit.NormalRhs, Equations);
}

struct OverflowCase {
    const char* name;
    double temperature; // of rows 2 and 3
    // Points to the field whose store overflows, looked up after the fault in the record the build
    // was working on.
    double* (*field)(FitOutputs& fit);
    // A function, since the second case's value is computed from the design entries: at the fault
    // the sum holds just row 1's product.
    double (*previous)(const FitOutputs& fit); // what the field held before the overflowing store
};

const OverflowCase overflowCases[] = {
    {"square of the temperature", 1e200, [](FitOutputs& fit) { return &fit.Design[2][4]; },
     [](const FitOutputs&) { return 78400.0; }},
    // 1.3e154 squared still fits; times row 2's ln γ̇ it does not. The sums advance a row at a
    // time, so this cross-product sum, the first to take row 2's product, overflows first.
    {"cross-product sum", 1.3e154, [](FitOutputs& fit) { return &fit.Normal[4][1]; },
     [](const FitOutputs& fit) {
         return static_cast<double>(static_cast<long double>(fit.Design[1][4]) * fit.Design[1][1]);
     }},
};

TEST_F(NormalEquations, OverflowRaisesAndLeavesTheFieldAsItWas) {
    for (const OverflowCase& c : overflowCases) {
        // Starts each case from a newly set up fixture, so the fault of the previous one leaves
        // nothing behind.
        SetUp();
        LoadRows(DefaultRowValues);
        // A first, successful build fills the fields with ordinary numbers. In the first case 280²
        // = 78400 must still stand in row 2 after the second build fails.
        BuildNormalEquations(FitState);
        FitState.Temperature[2] = c.temperature;
        // Row 3 makes the order of summation visible. Summed over all rows first, column 4 would
        // overflow at row 3, as 1.69e308 twice exceeds 1.8e308; advancing row by row, the cross
        // product of row 2 fails earlier.
        FitState.Temperature[3] = c.temperature;
        try {
            BuildNormalEquations(FitState);
            // Reached if the build returns normally, which counts as a failure.
            ADD_FAILURE() << c.name << ": no fault raised";
        } catch (const FloatingPointError& error) {
            EXPECT_EQ(error.fault(), FpFault::Overflow) << c.name;
        }
        EXPECT_EQ(*c.field(FitState.Fit), c.previous(FitState.Fit)) << c.name;
        EXPECT_TRUE(NoInfinityLeft(FitState.Fit)) << c.name;
    }
}

// The sums as they were first written, one column and one entry at a time over all rows: the
// reference that the sums advancing side by side must match bit for bit.
struct SumsOneAtATime {
    DesignRow columnSum, columnMean;
    NormalMatrix normal;
};

SumsOneAtATime OneSumAtATime(const FitOutputs& fit, std::size_t rowCount) {
    using Extended = long double;
    const Extended count = static_cast<Extended>(rowCount);
    // The loops below add onto what the entries hold, so the array types have to start out as
    // zeros.
    SumsOneAtATime sums;
    for (std::size_t c = 1; c <= DesignColumns; ++c) {
        // Each term is added in extended precision and rounded to double at once. Keeping the
        // running sum in extended precision would give other bits.
        for (std::size_t i = 1; i <= rowCount; ++i)
            sums.columnSum[c] = StoreDouble(Extended{sums.columnSum[c]} + Extended{fit.Design[i][c]});
        sums.columnMean[c] = StoreDouble(Extended{sums.columnSum[c]} / count);
    }
    for (std::size_t c = 1; c <= DesignColumns; ++c) {
        for (std::size_t r = 1; r <= Equations; ++r) {
            double& entry = sums.normal[r][c];
            // The raw products are summed over all rows first; the centring follows once, with the
            // product of the two sums formed before it is divided by the count.
            for (std::size_t i = 1; i <= rowCount; ++i)
                entry =
                    StoreDouble(Extended{entry} + Extended{fit.Design[i][r]} * Extended{fit.Design[i][c]});
            entry = StoreDouble(Extended{entry} -
                                Extended{sums.columnSum[r]} * Extended{sums.columnSum[c]} / count);
        }
    }
    return sums;
}

TEST_F(NormalEquations, SumsSideBySideGiveTheBitsOfOneSumAtATime) {
    for (const NamedRows& c : RowSetsForBitComparisons()) {
        FitStateRecord state;
        LoadRowsInto(state, c.rows);
        BuildNormalEquations(state);
        // Starts from the design rows that the build itself produced, so a mismatch points to the
        // summing and not to the logarithms.
        const SumsOneAtATime expected = OneSumAtATime(state.Fit, c.rows.size());
        for (std::size_t column = 1; column <= DesignColumns; ++column) {
            EXPECT_EQ(Bits(state.Fit.ColumnSum[column]), Bits(expected.columnSum[column]))
                << c.name << ", sum " << column;
            EXPECT_EQ(Bits(state.Fit.ColumnMean[column]), Bits(expected.columnMean[column]))
                << c.name << ", mean " << column;
            for (std::size_t r = 1; r <= Equations; ++r)
                EXPECT_EQ(Bits(state.Fit.Normal[r][column]), Bits(expected.normal[r][column]))
                    << c.name << ", entry " << r << ", " << column;
        }
    }
}

} // namespace

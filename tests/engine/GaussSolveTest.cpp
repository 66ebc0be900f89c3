// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/GaussSolve.h"
#include "engine/NormalEquations.h"
#include "tests/engine/FitFixture.h"

using namespace viscofit::base;
using namespace viscofit::engine;

namespace {

using Rows = double[5][6];
using Vector = double[5];

// Feeds small systems to the Gauss solver and checks what it returns and what it leaves behind in
// the matrix, the right-hand side and the unknowns. The tables are written as ordinary 0-based
// arrays and shifted into the solver's 1-based types before each call. The solver works in place,
// so each case converts its own copy. One group compares each stored element exactly, another just
// the verdict, and the last two tests cover a fault halfway through and a fault raised before the
// call.
NormalMatrix ToMatrix(const Rows& rows) {
    NormalMatrix matrix;
    for (std::size_t r = 1; r <= Equations; ++r)
        for (std::size_t c = 1; c <= DesignColumns; ++c)
            matrix[r][c] = rows[r - 1][c - 1];
    return matrix;
}

// Elements left out of an initialiser list are zero, so {3, 7} arrives as 3, 7, 0, 0, 0.
EquationVector ToVector(const Vector& values) {
    EquationVector vector;
    for (std::size_t r = 1; r <= Equations; ++r)
        vector[r] = values[r - 1];
    return vector;
}

// Unused unknowns keep this value: the solver writes only what it reaches.
constexpr double Unset = -7.0;

// In the first case, step 1 turns 3 into 3 - 1 * 4 / 2 = 1 and 7 into 7 - 3 * 4 / 2 = 1. Then x2 =
// 1 / 1 = 1 and x1 = (3 - 1 * 1) / 2 = 1. The 4 below the diagonal is never cleared.
struct SolvedCase {
    const char* name;
    // Counts the elimination steps and also the rows that back substitution visits above the last
    // one. With p = 0 and n = 2 just x2 = 6 / 3 = 2 is found and x1 stays unset.
    std::uint8_t p;
    std::uint8_t n;
    Rows m;
    Vector b;
    Rows mAfter;
    // Back substitution subtracts the known unknowns from b in place, so b ends as the numerators
    // of the final divisions: in the first case 3 - 1 = 2 for x1.
    Vector bAfter;
    Vector xAfter;
};

// Column 6 holds 11..15 in every case and must come out unchanged.
// clang-format off
const SolvedCase solvedCases[] = {
    {"two unknowns, below-diagonal entry kept", 1, 2,
     {{2, 1, 0, 0, 0, 11}, {4, 3, 0, 0, 0, 12}, {0, 0, 0, 0, 0, 13}, {0, 0, 0, 0, 0, 14}, {0, 0, 0, 0, 0, 15}},
     {3, 7},
     {{2, 1, 0, 0, 0, 11}, {4, 1, 0, 0, 0, 12}, {0, 0, 0, 0, 0, 13}, {0, 0, 0, 0, 0, 14}, {0, 0, 0, 0, 0, 15}},
     {2, 1},
     {1, 1, Unset, Unset, Unset}},
    {"identity", 4, 5,
     {{1, 0, 0, 0, 0, 11}, {0, 1, 0, 0, 0, 12}, {0, 0, 1, 0, 0, 13}, {0, 0, 0, 1, 0, 14}, {0, 0, 0, 0, 1, 15}},
     {1.5, -2, 3.25, 0, 1e-300},
     {{1, 0, 0, 0, 0, 11}, {0, 1, 0, 0, 0, 12}, {0, 0, 1, 0, 0, 13}, {0, 0, 0, 1, 0, 14}, {0, 0, 0, 0, 1, 15}},
     {1.5, -2, 3.25, 0, 1e-300},
     {1.5, -2, 3.25, 0, 1e-300}},
    {"no elimination steps", 0, 2,
     {{2, 1, 0, 0, 0, 11}, {4, 3, 0, 0, 0, 12}, {0, 0, 0, 0, 0, 13}, {0, 0, 0, 0, 0, 14}, {0, 0, 0, 0, 0, 15}},
     {3, 6},
     {{2, 1, 0, 0, 0, 11}, {4, 3, 0, 0, 0, 12}, {0, 0, 0, 0, 0, 13}, {0, 0, 0, 0, 0, 14}, {0, 0, 0, 0, 0, 15}},
     {3, 6},
     {Unset, 2, Unset, Unset, Unset}},
    // Row 2 is skipped in step 1; row 3 keeps 4 in column 1 and, in column 2, the value that
    // step 2 found there.
    {"zero below the pivot skips the row", 2, 3,
     {{2, 1, 1, 0, 0, 11}, {0, 4, 2, 0, 0, 12}, {4, 3, 5, 0, 0, 13}, {0, 0, 0, 0, 0, 14}, {0, 0, 0, 0, 0, 15}},
     {4, 6, 12},
     {{2, 1, 1, 0, 0, 11}, {0, 4, 2, 0, 0, 12}, {4, 1, 2.5, 0, 0, 13}, {0, 0, 0, 0, 0, 14}, {0, 0, 0, 0, 0, 15}},
     {2, 4, 2.5},
     {1, 1, 1, Unset, Unset}},
    // 41 × (1 / 41) is not 1 in extended precision: a stored multiplier would leave b[2] a
    // rounding error away from 0.
    {"product before division", 1, 2,
     {{41, 41, 0, 0, 0, 11}, {1, 2, 0, 0, 0, 12}, {0, 0, 0, 0, 0, 13}, {0, 0, 0, 0, 0, 14}, {0, 0, 0, 0, 0, 15}},
     {41, 1},
     {{41, 41, 0, 0, 0, 11}, {1, 1, 0, 0, 0, 12}, {0, 0, 0, 0, 0, 13}, {0, 0, 0, 0, 0, 14}, {0, 0, 0, 0, 0, 15}},
     {41, 0},
     {1, 0, Unset, Unset, Unset}},
    // Dividing by the zero pivot would fail; the zeros below it are skipped instead.
    {"zero pivot over zeros is passed over", 1, 3,
     {{0, 5, 5, 0, 0, 11}, {0, 2, 1, 0, 0, 12}, {0, 0, 4, 0, 0, 13}, {0, 0, 0, 0, 0, 14}, {0, 0, 0, 0, 0, 15}},
     {9, 5, 8},
     {{0, 5, 5, 0, 0, 11}, {0, 2, 1, 0, 0, 12}, {0, 0, 4, 0, 0, 13}, {0, 0, 0, 0, 0, 14}, {0, 0, 0, 0, 0, 15}},
     {9, 3, 8},
     {Unset, 1.5, 2, Unset, Unset}},
};
// clang-format on

using GaussSolveTest = FitStateTest;

// Exact comparison works because the numbers were picked so that each stored result has an exact
// double.
TEST_F(GaussSolveTest, SolvesInPlace) {
    for (const SolvedCase& c : solvedCases) {
        NormalMatrix m = ToMatrix(c.m);
        EquationVector b = ToVector(c.b);
        EquationVector x = ToVector({Unset, Unset, Unset, Unset, Unset});
        ASSERT_TRUE(GaussSolve(c.p, c.n, m, x, b)) << c.name;
        for (std::size_t r = 1; r <= Equations; ++r) {
            // Runs over all six columns and five rows, also beyond n, to catch a write outside the
            // system being solved.
            for (std::size_t col = 1; col <= DesignColumns; ++col)
                EXPECT_EQ(m[r][col], c.mAfter[r - 1][col - 1]) << c.name << ": M[" << r << "][" << col << "]";
            EXPECT_EQ(b[r], c.bAfter[r - 1]) << c.name << ": b[" << r << "]";
            EXPECT_EQ(x[r], c.xAfter[r - 1]) << c.name << ": x[" << r << "]";
        }
    }
}

struct OutcomeCase {
    const char* name;
    std::uint8_t p;
    std::uint8_t n;
    Rows m;
    Vector b;
    bool solved;
};

// The first system has the solution 1, 1, but reaching it takes a row exchange, which the solver
// does not do: it meets 1 / 0. The second meets 0 / 0. In the fifth, 1e10 * 1 / 1e-300 = 1e310
// exceeds a double, while in the last 1e300 still fits.
const OutcomeCase outcomeCases[] = {
    {"zero pivot over a non-zero entry, regular system", 1, 2, {{0, 1}, {1, 1}}, {1, 2}, false},
    {"zero pivot, zero product over it", 1, 2, {{0, 0}, {1, 1}}, {0, 2}, false},
    {"zero pivot over zeros reaches a zero diagonal", 1, 2, {{0, 1}, {0, 1}}, {1, 1}, false},
    {"zero diagonal met in back substitution", 1, 2, {{1, 1}, {1, 1}}, {1, 1}, false},
    {"overflowing element", 1, 2, {{1e-300, 1e10}, {1, 1}}, {1, 1}, false},
    {"tiny pivot raises nothing", 1, 2, {{1e-300, 1}, {1, 1}}, {1, 1}, true},
};

TEST_F(GaussSolveTest, FaultsGiveFalseAndGoNoFurther) {
    for (const OutcomeCase& c : outcomeCases) {
        NormalMatrix m = ToMatrix(c.m);
        EquationVector b = ToVector(c.b);
        EquationVector x;
        EXPECT_EQ(GaussSolve(c.p, c.n, m, x, b), c.solved) << c.name;
        // A failed solve must leave no floating-point fault pending, or a later check would blame
        // it on other code.
        EXPECT_EQ(PendingFpFaultBits(), 0u) << c.name;
    }
}

// The elimination overflows storing row 3, column 3: what row 2 and row 3, column 2 received
// before it stays, the faulting element and everything after it keep their old values.
TEST_F(GaussSolveTest, FaultKeepsWhatWasStoredBeforeItAndWritesNothingAfter) {
    // Step 1 gives row 2 the values 2 - 1e-10 and 3 - 1e290. In row 3, column 2 becomes 5 - 1e10,
    // and column 3 would need 1e300 * 1e10 = 1e310, which no double holds.
    NormalMatrix m = ToMatrix({{1, 1, 1e300}, {1e-10, 2, 3}, {1e10, 5, 7}});
    EquationVector b = ToVector({1, 2, 3});
    EquationVector x = ToVector({Unset, Unset, Unset});
    ASSERT_FALSE(GaussSolve(2, 3, m, x, b));

    EXPECT_NE(m[2][2], 2.0);
    EXPECT_NE(m[2][3], 3.0);
    EXPECT_NE(b[2], 2.0);
    EXPECT_EQ(m[3][2], 5.0 - 1e10);
    EXPECT_EQ(m[3][3], 7.0);
    EXPECT_EQ(b[3], 3.0);
    // Back substitution never began, so no unknown was written.
    for (std::size_t r = 1; r <= 3; ++r)
        EXPECT_EQ(x[r], Unset) << r;
}

TEST_F(GaussSolveTest, FaultRaisedBeforeTheCallDoesNotFailIt) {
    // Volatile keeps the division from being worked out at compile time, so it really raises the
    // divide-by-zero flag at run time.
    volatile long double zero = 0.0L;
    volatile long double quotient = 1.0L / zero;
    (void)quotient;
    // Confirms that a fault is pending; without one the call below would prove nothing.
    ASSERT_NE(PendingFpFaultBits(), 0u);

    NormalMatrix m = ToMatrix({{2, 1}, {4, 3}});
    EquationVector b = ToVector({3, 7});
    EquationVector x;
    // The verdict must cover the solver's own arithmetic alone. This is the two-unknown system
    // from the first table, so x1 is again 1.
    EXPECT_TRUE(GaussSolve(1, 2, m, x, b));
    EXPECT_EQ(x[1], 1.0);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/GaussSolve.h"

#include "base/FloatingPoint.h"

namespace viscofit::engine {

using namespace viscofit::base;

namespace {

using Extended = long double;

// Every element repeats the product and the division instead of using a stored multiplier:
// the solution depends on that rounding order.
template <void (*Store)(double&, long double)>
void Eliminate(std::size_t p, std::size_t n, NormalMatrix& m, EquationVector& b) {
    // Clears one column per step below the diagonal; n − 1 steps make the system triangular, hence
    // 4 for 5 unknowns. Rows 2 1 | 4 and 4 5 | 14 become 2 1 | 4 and 0 3 | 6.
    for (std::size_t k = 1; k <= p; ++k) {
        for (std::size_t i = k + 1; i <= n; ++i) {
            // Nothing to subtract from this row; skipping it also avoids 0/0 when the pivot is 0
            // as well.
            if (m[i][k] == 0.0)
                continue;
            const Extended below = Extended{m[i][k]};
            const Extended pivot = Extended{m[k][k]};
            // Starts right of the pivot column, so m[i][k] keeps its old value instead of becoming
            // 0. Back substitution reads only the diagonal and what lies above it.
            for (std::size_t j = k + 1; j <= n; ++j)
                Store(m[i][j], Extended{m[i][j]} - Extended{m[k][j]} * below / pivot);
            Store(b[i], Extended{b[i]} - Extended{b[k]} * below / pivot);
        }
    }
}

template <void (*Store)(double&, long double)>
void SubstituteBack(std::size_t p, std::size_t n, const NormalMatrix& m, EquationVector& x,
                    EquationVector& b) {
    // The last unknown stands alone in its equation. The loop then runs upwards, r = 4, 3, 2, 1
    // for n = 5, using the unknowns already found and overwriting b on the way.
    Store(x[n], Extended{b[n]} / Extended{m[n][n]});
    for (std::size_t k = 1; k <= p; ++k) {
        const std::size_t r = n - k;
        for (std::size_t j = r + 1; j <= n; ++j)
            Store(b[r], Extended{b[r]} - Extended{x[j]} * Extended{m[r][j]});
        Store(x[r], Extended{b[r]} / Extended{m[r][r]});
    }
}

} // namespace

bool GaussSolve(std::uint8_t pivotCount, std::uint8_t unknownCount, NormalMatrix& matrix,
                EquationVector& solution, EquationVector& rhs) {
    ClearFpStatus();
    try {
        Eliminate<StoreDoubleInto>(pivotCount, unknownCount, matrix, rhs);
        SubstituteBack<StoreDoubleInto>(pivotCount, unknownCount, matrix, solution, rhs);
    } catch (const FloatingPointError&) {
        // The matrix, right-hand side and solution keep whatever was stored before the fault.
        return false;
    }
    return true;
}

void GaussSolveUnchecked(std::uint8_t pivotCount, std::uint8_t unknownCount, NormalMatrix& matrix,
                         EquationVector& solution, EquationVector& rhs) {
    // Leaves the flags uncleared, so that a fault from building the equations survives to the
    // caller's check.
    Eliminate<StoreDoubleUncheckedInto>(pivotCount, unknownCount, matrix, rhs);
    SubstituteBack<StoreDoubleUncheckedInto>(pivotCount, unknownCount, matrix, solution, rhs);
}

} // namespace viscofit::engine

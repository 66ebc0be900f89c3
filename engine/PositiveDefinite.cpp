// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PositiveDefinite.h"

#include <algorithm>
#include <cmath>

namespace viscofit::engine {

using Extended = long double;
constexpr std::size_t Order = PositiveDefiniteFactor::Order;

// Scales the matrix to a unit diagonal, S·A·S, and finds the lower triangular L with L·Lᵀ equal to
// it. Scaling keeps columns of very different size, such as T² beside ln shear rate, comparable.
// Only the diagonal and lower triangle are read, so the matrix is taken to be symmetric.
std::optional<PositiveDefiniteFactor> PositiveDefiniteFactor::Factor(const Matrix& matrix) {
    PositiveDefiniteFactor factor;
    for (std::size_t i = 0; i < Order; ++i) {
        // Written as a negated comparison so that a NaN is refused along with 0 and negative
        // values.
        if (!(matrix[i][i] > 0.0L))
            return std::nullopt;
        // A diagonal element of 4 gives a scale of 0.5, and 4 · 0.5 · 0.5 = 1.
        factor.scale_[i] = 1.0L / std::sqrt(matrix[i][i]);
    }
    Matrix& l = factor.lower_;
    for (std::size_t j = 0; j < Order; ++j) {
        // Starts on the diagonal because the elements below it divide by l[j][j].
        for (std::size_t i = j; i < Order; ++i) {
            Extended sum = matrix[i][j] * factor.scale_[i] * factor.scale_[j];
            for (std::size_t k = 0; k < j; ++k)
                sum -= l[i][k] * l[j][k];
            if (i == j) {
                // What is left of the unit diagonal after the earlier columns; 0 or less means
                // that this column depends on them to working precision.
                if (!(sum > 0.0L))
                    return std::nullopt;
                l[j][j] = std::sqrt(sum);
            } else {
                l[i][j] = sum / l[j][j];
            }
        }
    }
    return factor;
}

PositiveDefiniteFactor::Vector PositiveDefiniteFactor::ForwardSubstitute(const Vector& scaled) const {
    Vector w{};
    for (std::size_t i = 0; i < Order; ++i) {
        Extended sum = scaled[i];
        for (std::size_t k = 0; k < i; ++k)
            sum -= lower_[i][k] * w[k];
        w[i] = sum / lower_[i][i];
    }
    return w;
}

// Finds vᵀA⁻¹v without forming the inverse: with L·w = S·v it equals the sum of w². A sum of
// squares cannot come out negative, so callers can take its root.
long double PositiveDefiniteFactor::InverseQuadraticForm(const Vector& v) const {
    Vector scaled{};
    for (std::size_t i = 0; i < Order; ++i)
        scaled[i] = v[i] * scale_[i];
    Extended sum = 0.0L;
    for (const Extended w : ForwardSubstitute(scaled))
        sum += w * w;
    return sum;
}

// Column j of the inverse solves L·Lᵀ·x = e_j in the scaled system, then is scaled back. The
// five columns are solved side by side, each with the operations it would have alone, so that
// their chains of divisions overlap.
PositiveDefiniteFactor::Matrix PositiveDefiniteFactor::Inverse() const {
    Matrix x{}; // x[j]: column j
    for (std::size_t i = 0; i < Order; ++i) {
        for (std::size_t j = 0; j < Order; ++j) {
            Extended sum = i == j ? 1.0L : 0.0L;
            for (std::size_t k = 0; k < i; ++k)
                sum -= lower_[i][k] * x[j][k];
            x[j][i] = sum / lower_[i][i];
        }
    }
    // Second half of the solve, with Lᵀ, from the last row up and in place: elements above index i
    // are already final, and x[j][i] still holds the forward result.
    for (std::size_t i = Order; i-- > 0;) {
        for (std::size_t j = 0; j < Order; ++j) {
            Extended sum = x[j][i];
            for (std::size_t k = i + 1; k < Order; ++k)
                sum -= lower_[k][i] * x[j][k];
            x[j][i] = sum / lower_[i][i];
        }
    }
    Matrix inverse{};
    for (std::size_t i = 0; i < Order; ++i) {
        // Undoes the scaling, as A⁻¹ = S·(S·A·S)⁻¹·S; multiplying by the same factors is right
        // here, not dividing.
        for (std::size_t j = 0; j < Order; ++j)
            inverse[i][j] = x[j][i] * scale_[i] * scale_[j];
    }
    return inverse;
}

// The largest column sum of absolute values: columns (1, −3) and (2, 1) would give 4.
long double OneNorm(const PositiveDefiniteFactor::Matrix& matrix) {
    Extended largest = 0.0L;
    for (std::size_t j = 0; j < Order; ++j) {
        Extended sum = 0.0L;
        for (std::size_t i = 0; i < Order; ++i)
            sum += std::fabs(matrix[i][j]);
        largest = std::max(largest, sum);
    }
    return largest;
}

} // namespace viscofit::engine

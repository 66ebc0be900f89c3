// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace viscofit::engine {

// A symmetric positive definite 5×5 matrix factored for solving, in the extended format.
// It is scaled to a unit diagonal before the Cholesky factorisation, so that columns of very
// different sizes (T² beside ln γ̇) cost no accuracy.
class PositiveDefiniteFactor {
public:
    static constexpr std::size_t Order = 5;
    using Vector = std::array<long double, Order>;
    using Matrix = std::array<Vector, Order>;

    // None when the matrix is not positive definite to working precision.
    static std::optional<PositiveDefiniteFactor> Factor(const Matrix& matrix);

    // vᵀ·M⁻¹·v, as the squared length of L⁻¹v: a sum of squares that cannot cancel.
    long double InverseQuadraticForm(const Vector& v) const;
    Matrix Inverse() const;

private:
    PositiveDefiniteFactor() = default;
    Vector ForwardSubstitute(const Vector& scaled) const;

    Vector scale_{}; // 1/√M[i][i]
    Matrix lower_{}; // Cholesky factor of the scaled matrix
};

// ‖M‖₁, the largest column sum of magnitudes.
long double OneNorm(const PositiveDefiniteFactor::Matrix& matrix);

} // namespace viscofit::engine

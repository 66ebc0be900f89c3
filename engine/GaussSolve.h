// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/FitState.h"

#include <cstdint>

namespace viscofit::engine {

// Gaussian elimination without pivoting (pivotCount steps) and back substitution on the
// unknownCount × unknownCount system in matrix, in place. False when a floating-point
// fault stopped it; the fault goes no further.
bool GaussSolve(std::uint8_t pivotCount, std::uint8_t unknownCount, NormalMatrix& matrix,
                EquationVector& solution, EquationVector& rhs);

// The same with no check at a store: a fault runs on through the rest of the solve and is
// left in the sticky flags.
void GaussSolveUnchecked(std::uint8_t pivotCount, std::uint8_t unknownCount, NormalMatrix& matrix,
                         EquationVector& solution, EquationVector& rhs);

} // namespace viscofit::engine

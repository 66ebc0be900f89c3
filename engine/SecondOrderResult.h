// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The second-order model's fit as the result every model's fit gives, computed afterwards in the
// extended format from what the fit left in a FitStateRecord, which it only reads. The regression
// is of ln η, so the goodness of fit and the coefficients' standard errors are about ln η; the
// per-cent differences are those of the report. The record's viscosities are in the window's
// gf·s/cm², and so are the result's.

#include "engine/FitState.h"
#include "fit/FitResult.h"

#include <array>
#include <cstddef>
#include <optional>

namespace viscofit::engine {

inline constexpr std::size_t CoefficientCount = 6;
// The coefficients in the report's order: A0, A1, A11, A2, A22, A12.
inline constexpr std::array<const char*, CoefficientCount> CoefficientNames = {"A0", "A1",  "A11",
                                                                               "A2", "A22", "A12"};

struct SecondOrderFit {
    // The coefficients in the report's order, all fitted; without standard errors when the normal
    // equations are singular to working precision.
    fit::FitResult result;
    // ‖C‖₁·‖C⁻¹‖₁ of the centred 5×5 normal matrix C that the solver is given; absent with the
    // standard errors.
    std::optional<long double> conditionNumber;
};

// The fit in state, which must have run through (8 rows or more, solved). Made for
// FitStateRecord and GrowingFitRecord.
template <typename Rows> SecondOrderFit SecondOrderResult(const FitRecordOf<Rows>& state);

} // namespace viscofit::engine

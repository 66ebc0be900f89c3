// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/FitState.h"
#include "engine/PositiveDefinite.h"

namespace viscofit::engine {

// The five slope columns of the design matrix of a fit, centred on their means, and their cross
// products, each row weighted by its weight: the centred normal matrix, in the extended format.
// Two passes, means first: the one-pass form the solver is built from loses digits to
// cancellation that figures about its accuracy should not share.
struct CentredDesign {
    PositiveDefiniteFactor::Vector mean{};
    PositiveDefiniteFactor::Matrix cross{};
};

// From the design rows 1..rows that the fit has filled in state. Made for FitStateRecord and
// GrowingFitRecord.
template <typename Rows> CentredDesign CentreDesign(const FitRecordOf<Rows>& state, std::size_t rows);

} // namespace viscofit::engine

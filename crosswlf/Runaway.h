// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a parameter has run to the edge of its range. The solver's coordinates keep every
// parameter strictly inside, so "on a bound" means that the data can no longer tell the estimate
// from the bound: taking the parameter the rest of the way would change no ln η by more than a
// millionth, far below any measurement.

#include "crosswlf/CrossWlfFit.h"
#include "crosswlf/CrossWlfModel.h"
#include "crosswlf/DataPoints.h"

#include <optional>

namespace viscofit::crosswlf {

enum class Runaway {
    NToZero,
    NToOne,
    TauStarToZero,
    TauStarToInfinity, // no shear thinning left in the data
    A1ToZero,
    A2ToPole, // a free A2 towards D2 − Tmin, where the WLF term has its pole
};

Parameter RunawayParameter(Runaway runaway);

std::optional<Runaway> FindRunaway(const DataPoints& data, const CrossWlfParameters& p, bool a2Free);

} // namespace viscofit::crosswlf

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the fit starts, read off the data: n from the steepest fall of ln η at the highest shear
// rates, the zero-shear viscosity of each temperature from its highest viscosity, τ* from how far
// each point has fallen below that, and D1 and A1 from a straight line through the zero-shear
// logarithms against the WLF shift fraction. No randomness, so the same data start the same way.

#include "crosswlf/CrossWlfModel.h"
#include "crosswlf/DataPoints.h"

namespace viscofit::crosswlf {

// d2 and a2 are taken as given (a2 where the fit of a free A2 starts).
CrossWlfParameters StartingPoint(const DataPoints& data, long double d2, long double a2);

} // namespace viscofit::crosswlf

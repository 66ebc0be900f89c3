// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two-sided quantile of Student's t distribution with the given degrees of freedom
// (at least 1): the t with P(|T| < t) = coverage, for 0 < coverage < 1.

namespace viscofit::fit {

long double StudentTTwoSidedQuantile(long double coverage, unsigned degreesOfFreedom);

} // namespace viscofit::fit

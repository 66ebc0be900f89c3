// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Cross law of shear thinning, under a shift aT:
//
//     ln η = ln η0 − ln(1 + (η0·γ̇/τ*)^(1−n)),   η0 = D1·aT
//
// with n, τ* (Pa) and D1 (Pa·s, the zero-shear viscosity where aT = 1). Everything is evaluated in
// the extended format.

#include "fit/Model.h"

namespace viscofit::models {

class CrossLaw : public fit::ShearLaw {
public:
    enum Parameter : std::size_t { N, TauStar, D1 };

    std::span<const fit::ParameterDefinition> Parameters() const override;
    long double LogViscosity(std::span<const long double> values, long double logShift,
                             long double logShearRate) const override;
    long double Slopes(std::span<const long double> values, long double logShift, long double logShearRate,
                       std::span<long double> slopes) const override;
    std::vector<long double> Start(const fit::StartView& view) const override;
    void StartLevel(const fit::StartView& view, long double level) const override;
    // τ* runs to 0 when no point shows the plateau and without limit when none shows thinning;
    // then n is tried on a straight line.
    std::optional<fit::Runaway> FindRunaway(const fit::RunawayView& view) const override;
};

} // namespace viscofit::models

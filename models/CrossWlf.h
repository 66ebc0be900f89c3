// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Cross-WLF viscosity model without a pressure term, the Cross law under the WLF shift:
//
//     η(γ̇, T) = η0 / (1 + (η0·γ̇/τ*)^(1−n)),   η0 = D1·exp(−A1·(T − D2) / (A2 + T − D2))
//
// in SI units: η and D1 in Pa·s, γ̇ in 1/s, τ* in Pa, T, D2 and A2 in kelvin. With D3 = 0 the
// reference temperature T* is D2 and Ã2 is A2. Its parameters are n, τ*, D1, D2, A1, A2 in that
// order; D2 is always given, A2 given or fitted.

#include "fit/Measurement.h"
#include "fit/Model.h"
#include "models/ModelFit.h"
#include "models/WlfShift.h"

#include <cstddef>
#include <optional>
#include <span>

namespace viscofit::models {

namespace cross_wlf {
enum Parameter : std::size_t { N, TauStar, D1, D2, A1, A2 };
}

const fit::Model& CrossWlfModel();

struct CrossWlfSettings {
    double d2Kelvin = 0.0;
    // Absent: A2 is fitted with the others.
    std::optional<double> fixedA2Kelvin = UsualA2Kelvin;
    std::size_t evaluationLimit = 1000;
};

FitOutcome FitCrossWlf(std::span<const fit::Measurement> measurements, const CrossWlfSettings& settings);

} // namespace viscofit::models

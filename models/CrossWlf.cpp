// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/CrossWlf.h"

#include "models/CrossLaw.h"

namespace viscofit::models {

// Joins the Cross law and the WLF shift into one model, built on the first call and shared by
// later ones, and turns the settings of a fit into fixed values by parameter position.
const fit::Model& CrossWlfModel() {
    static const CrossLaw law;
    static const WlfShift shift;
    static const fit::Model model("Cross-WLF", law, shift);
    return model;
}

FitOutcome FitCrossWlf(std::span<const fit::Measurement> measurements, const CrossWlfSettings& settings) {
    FitOptions options;
    // The indexed writes below need an entry for each parameter.
    options.fixed.resize(CrossWlfModel().Parameters().size());
    options.fixed[cross_wlf::D2] = settings.d2Kelvin;
    if (settings.fixedA2Kelvin)
        options.fixed[cross_wlf::A2] = *settings.fixedA2Kelvin;
    options.evaluationLimit = settings.evaluationLimit;
    return FitByLeastSquares(CrossWlfModel(), measurements, options);
}

} // namespace viscofit::models

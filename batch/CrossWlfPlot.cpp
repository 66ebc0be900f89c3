// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/CrossWlfPlot.h"

#include "batch/ViscosityUnit.h"
#include "crosswlf/CrossWlfModel.h"
#include "plot/PlotMath.h"

#include <optional>
#include <utility>

namespace viscofit::batch {

using namespace viscofit::crosswlf;
using namespace viscofit::plot;

namespace {

PlotCurves CrossWlfCurves(const CrossWlfFit& fit) {
    const CrossWlfParameters parameters = fit.parameters;
    const long double pascalSecondsPerPlotUnit =
        PascalSecondsPerUnit(ViscosityUnit::GramForceSecondPerSquareCentimetre);
    ViscosityCurve viscosity = [parameters, pascalSecondsPerPlotUnit](double shearRate, double temperature) {
        const long double logViscosity =
            CrossWlfLogViscosity(parameters, shearRate, temperature + CelsiusZeroInKelvin);
        return static_cast<double>(Exp(static_cast<double>(logViscosity)) / pascalSecondsPerPlotUnit);
    };
    return {"Cross-WLF", std::move(viscosity),
            fit.rSquared ? std::optional<double>(static_cast<double>(*fit.rSquared)) : std::nullopt,
            static_cast<double>(fit.maxAbsDifferencePercent)};
}

} // namespace

void DrawCrossWlf(PlotInput& input, const CrossWlfFit& fit, ModelChoice model) {
    if (model == ModelChoice::CrossWlf) {
        input.models = {CrossWlfCurves(fit)};
        return;
    }
    input.models.front().name = "second-order";
    input.models.push_back(CrossWlfCurves(fit));
}

} // namespace viscofit::batch

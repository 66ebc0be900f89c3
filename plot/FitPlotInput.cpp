// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/FitPlotInput.h"

#include "plot/PlotMath.h"

#include <utility>

namespace viscofit::plot {

namespace {

// Turns a fit's result into the inputs of its two plots. FitPlotInput takes the curve and figures
// from FitCurves and scales the measured points by the same ratio of units, so markers and curve
// stay comparable. The differences are percentages and need no scaling.
constexpr long double PlotUnit = fit::PascalSecondsPerGramForceSecondPerSquareCentimetre;

} // namespace

PlotCurves FitCurves(const fit::FitResult& result, std::string name) {
    // The lambda holds its own copies of the curve and the unit, so it keeps no reference to
    // result. The curve gives a logarithm, which Exp undoes before the unit is changed.
    ViscosityCurve viscosity = [curve = result.logViscosity,
                                unit = result.pascalSecondsPerUnit](double shearRate, double temperature) {
        const double inUnit = Exp(static_cast<double>(curve(shearRate, temperature)));
        // Equal units skip the scaling, as multiplying and then dividing by one number can change
        // the last digit.
        return unit == PlotUnit ? inUnit : static_cast<double>(inUnit * unit / PlotUnit);
    };
    const fit::GoodnessOfFit& q = result.quality;
    return {std::move(name), std::move(viscosity),
            q.rSquared ? std::optional<double>(static_cast<double>(*q.rSquared)) : std::nullopt,
            static_cast<double>(q.maxAbsDifferencePercent)};
}

PlotInput FitPlotInput(const fit::FitResult& result, std::string title) {
    PlotInput input{std::move(title), {}, {FitCurves(result, "")}};
    for (const fit::Measurement& m : result.measurements) {
        const double viscosity =
            result.pascalSecondsPerUnit == PlotUnit
                ? m.viscosity
                : static_cast<double>(m.viscosity * result.pascalSecondsPerUnit / PlotUnit);
        input.points.push_back({m.shearRate, viscosity, m.temperature});
    }
    return input;
}

ResidualInput FitResidualInput(const fit::FitResult& result, std::string title) {
    ResidualInput input{std::move(title), {}};
    // differencePercent is read at each measurement's index, so it needs at least as many entries.
    for (std::size_t i = 0; i < result.measurements.size(); ++i)
        input.points.push_back({result.measurements[i].shearRate,
                                static_cast<double>(result.differencePercent[i]),
                                result.measurements[i].temperature});
    return input;
}

} // namespace viscofit::plot

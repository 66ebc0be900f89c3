// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/ModelFit.h"

#include "fit/Coordinate.h"
#include "fit/FitData.h"
#include "fit/ParameterFigures.h"
#include "fit/SolverCoordinates.h"
#include "models/FitFailures.h"
#include "models/LeastSquaresSolve.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <stdexcept>

namespace viscofit::models {

namespace {

using Extended = long double;

// Trial steps may overflow or take the logarithm of 0 on purpose; whoever called the fit reads
// the status flags for faults of its own.
class FpEnvironmentKept {
public:
    // Saves the whole floating-point environment, rounding mode included. The destructor puts it
    // back on every way out of the scope, an exception among them.
    FpEnvironmentKept() { std::fegetenv(&saved_); }
    ~FpEnvironmentKept() { std::fesetenv(&saved_); }
    FpEnvironmentKept(const FpEnvironmentKept&) = delete;
    FpEnvironmentKept& operator=(const FpEnvironmentKept&) = delete;

private:
    std::fenv_t saved_;
};

// Pads or cuts the caller's list to one entry per parameter, so an empty list means that
// everything is fitted. A parameter marked as given cannot be fitted, so its missing value throws
// instead of becoming a FitFailure.
std::vector<std::optional<Extended>> FixedValuesOf(const fit::Model& model, const FitOptions& options) {
    const auto parameters = model.Parameters();
    std::vector<std::optional<Extended>> fixed = options.fixed;
    fixed.resize(parameters.size());
    for (std::size_t j = 0; j < parameters.size(); ++j)
        if (parameters[j].given && !fixed[j])
            throw std::invalid_argument(model.Name() + " needs a value of " +
                                        std::string(parameters[j].name));
    return fixed;
}

// A bound may depend on another parameter's value, so the fixed values must already be in place:
// the WLF floor of A2 is D2 less the coldest temperature, -190 for a D2 of 263 K and data from 453
// K.
std::vector<fit::Bounds> ModelBounds(const fit::Model& model, const fit::FitData& data,
                                     std::span<const Extended> values) {
    std::vector<fit::Bounds> bounds;
    for (std::size_t j = 0; j < model.Parameters().size(); ++j)
        bounds.push_back(model.BoundsFor(j, values, data));
    return bounds;
}

// The model's bounds narrowed by the caller's.
std::vector<fit::Bounds> Narrowed(std::vector<fit::Bounds> bounds, std::span<const fit::Bounds> extra) {
    // A caller's bound can tighten but never widen: against a model floor of 0, a floor of 5 gives
    // 5 and one of -3 leaves 0. Parameters past the end of a short list keep the model's bounds.
    for (std::size_t j = 0; j < extra.size() && j < bounds.size(); ++j) {
        fit::Bounds& b = bounds[j];
        if (extra[j].floor)
            b.floor = b.floor ? std::max(*b.floor, *extra[j].floor) : *extra[j].floor;
        if (extra[j].ceiling)
            b.ceiling = b.ceiling ? std::min(*b.ceiling, *extra[j].ceiling) : *extra[j].ceiling;
    }
    return bounds;
}

// Both comparisons are strict, so a value exactly on a bound is outside. A missing bound sets no
// limit.
bool Inside(Extended value, const fit::Bounds& bounds) {
    return (!bounds.floor || value > *bounds.floor) && (!bounds.ceiling || value < *bounds.ceiling);
}

std::vector<fit::Scale> ScalesOf(const fit::Model& model) {
    std::vector<fit::Scale> scales;
    for (const fit::ParameterDefinition& definition : model.Parameters())
        scales.push_back(definition.scale);
    return scales;
}

fit::FitResult Result(const fit::Model& model, std::span<const fit::Measurement> measurements,
                      std::span<const Extended> values, std::span<const std::optional<Extended>> fixed) {
    fit::FitResult result;
    result.model = model.Name();
    for (std::size_t j = 0; j < values.size(); ++j)
        result.parameters.push_back({std::string(model.Parameters()[j].name),
                                     std::string(model.Parameters()[j].unit),
                                     values[j],
                                     !fixed[j],
                                     {},
                                     {},
                                     {}});
    result.measurements.assign(measurements.begin(), measurements.end());
    std::vector<fit::RowFit> rows;
    rows.reserve(measurements.size());
    // Excluded measurements get a fitted value and a difference too, which keeps these lists in
    // step with the measurements; the included flag goes along to the goodness of fit.
    for (const fit::Measurement& m : measurements) {
        const Extended logViscosity = std::log(static_cast<Extended>(m.viscosity));
        const Extended modelLog = model.LogViscosity(values, std::log(static_cast<Extended>(m.shearRate)),
                                                     m.temperature + fit::CelsiusZeroInKelvin);
        const Extended viscosity = m.viscosity;
        // Positive where the model lies below the measurement: 200 measured against 190 fitted
        // gives 5 percent.
        const Extended percent = (viscosity - std::exp(modelLog)) / viscosity * 100.0L;
        result.fittedLogViscosity.push_back(modelLog);
        result.differencePercent.push_back(percent);
        rows.push_back({logViscosity, modelLog, percent, m.weight, m.included});
    }
    const auto fitted = static_cast<std::size_t>(std::count(fixed.begin(), fixed.end(), std::nullopt));
    result.quality = fit::MeasureGoodnessOfFit(rows, fitted);
    // The curve keeps its own copy of the values, since the span points into the solver's result,
    // which is gone once Fit returns. The model is held by reference only.
    result.logViscosity = [&model, kept = std::vector<Extended>(values.begin(), values.end())](
                              double shearRate, double temperature) {
        return model.LogViscosity(kept, std::log(static_cast<Extended>(shearRate)),
                                  temperature + fit::CelsiusZeroInKelvin);
    };
    return result;
}

// Checks run from the input towards the solution, and the first that fails decides the outcome.
// Everything up to the bounds test needs no solver, so those failures cost no evaluations.
FitOutcome Fit(const fit::Model& model, std::span<const fit::Measurement> measurements,
               const FitOptions& options) {
    const std::vector<std::optional<Extended>> fixed = FixedValuesOf(model, options);
    fit::InvalidRow invalid;
    const std::optional<fit::FitData> data = fit::ReadFitData(measurements, invalid);
    if (!data)
        return InvalidMeasurementFailure(model, invalid);

    // Free parameters stand at 0 until the model's Start sets them, so the bounds worked out
    // before that see 0 for them.
    std::vector<Extended> values(fixed.size());
    for (std::size_t j = 0; j < fixed.size(); ++j)
        values[j] = fixed[j].value_or(0.0L);
    const auto fittedCount = static_cast<std::size_t>(std::count(fixed.begin(), fixed.end(), std::nullopt));
    const std::size_t rows = data->rows.size();
    // At least one row must be left over: three fitted parameters need four rows.
    if (rows <= fittedCount)
        return TooFewMeasurementsFailure(model, rows, fittedCount);
    if (data->groupKelvin.size() < model.LeastTemperatures(fixed))
        return TooFewTemperaturesFailure(model, fixed, data->groupKelvin.size());
    // Kept apart from the narrowed bounds, because the correction of the start below must tell
    // which of the two a value violates.
    const std::vector<fit::Bounds> modelBounds = ModelBounds(model, *data, values);
    const std::vector<fit::Bounds> bounds = Narrowed(modelBounds, options.bounds);
    for (std::size_t j = 0; j < fixed.size(); ++j)
        if (fixed[j] && !Inside(*fixed[j], bounds[j]))
            return OutsideBoundsFailure(j, model.OutsideBoundsMessage(j, values, *data));

    // Start writes the free parameters through the view into values. It can read the bounds from
    // there, so they have to be complete by now.
    model.Start({*data, values, fixed, bounds});
    const std::vector<fit::Scale> scales = ScalesOf(model);
    // The model starts inside its own bounds; where the caller's leave the start outside, it
    // starts at the middle of its coordinate instead.
    for (std::size_t j = 0; j < fixed.size(); ++j)
        if (!fixed[j] && Inside(values[j], modelBounds[j]) && !Inside(values[j], bounds[j]))
            values[j] = fit::Coordinate(scales[j], bounds[j]).Value(0.0L);
    const fit::SolverCoordinates coordinates(scales, bounds, fixed);
    const SolveResult solved = SolveLeastSquares(model, *data, coordinates, values, options.evaluationLimit);
    // Asked before convergence is looked at, so that a parameter running to its edge is reported
    // as such even when the solver also used up its evaluations.
    if (auto runaway = model.FindRunaway(*data, solved.values, fixed, bounds))
        return OnBoundFailure(std::move(*runaway));
    if (!solved.converged)
        return NotConvergedFailure(model, fixed, solved.evaluations);
    const auto unscaled = UnscaledCovariance(model, *data, coordinates, solved.values);
    if (!unscaled)
        return UndeterminedFailure(model, fixed);

    // Result leaves the last three fields of each parameter empty; the covariance is passed on
    // with the result in the next step.
    fit::FitResult result = Result(model, measurements, solved.values, fixed);
    fit::SetParameterFigures(coordinates, *unscaled, result);
    return result;
}

} // namespace

FitOutcome FitByLeastSquares(const fit::Model& model, std::span<const fit::Measurement> measurements,
                             const FitOptions& options) {
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement and
    // restore the environment before the fit had run.
    const FpEnvironmentKept environment;
    return Fit(model, measurements, options);
}

} // namespace viscofit::models

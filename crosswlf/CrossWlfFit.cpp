// SPDX-License-Identifier: GPL-3.0-or-later
#include "crosswlf/CrossWlfFit.h"

#include "crosswlf/DataPoints.h"
#include "crosswlf/FitFailures.h"
#include "crosswlf/InformationCriterion.h"
#include "crosswlf/LeastSquaresSolve.h"
#include "crosswlf/Runaway.h"
#include "crosswlf/SolverCoordinates.h"
#include "crosswlf/StartingPoint.h"
#include "engine/StudentT.h"

#include <cfenv>
#include <cmath>

namespace viscofit::crosswlf {

namespace {

using Extended = long double;

// Runs the whole fit: FitCrossWlf guards the floating-point environment and calls Fit, which reads
// the data, turns away what cannot be fitted, solves, turns away a solution that is no answer, and
// only then fills in the figures. The first check that fails ends the fit, so later steps may rely
// on the earlier ones. Entry j of this table names the parameter behind index j of a coordinate
// vector; A2 comes last, so that a fixed A2 just shortens the loop.
constexpr Parameter CoordinateParameters[MaxCoordinates] = {Parameter::N, Parameter::TauStar, Parameter::D1,
                                                            Parameter::A1, Parameter::A2};

// Trial steps may overflow or take the logarithm of 0 on purpose; whoever called the fit reads
// the status flags for faults of its own.
class FpEnvironmentKept {
public:
    FpEnvironmentKept() { std::fegetenv(&saved_); }
    // Restores the whole environment, rounding mode included, on each way out of the scope: flags
    // raised meanwhile vanish and those set before come back.
    ~FpEnvironmentKept() { std::fesetenv(&saved_); }
    FpEnvironmentKept(const FpEnvironmentKept&) = delete;
    FpEnvironmentKept& operator=(const FpEnvironmentKept&) = delete;

private:
    std::fenv_t saved_;
};

// Needs fit.parameters and fit.degreesOfFreedom set beforehand. data.points and measurements run
// in parallel, one point per row in the same order, so index i means the same row in both.
void SetScatterFigures(const DataPoints& data, const std::span<const Measurement> measurements,
                       CrossWlfFit& fit) {
    const std::size_t rows = data.points.size();
    Extended meanLog = 0.0L;
    for (const DataPoint& point : data.points)
        meanLog += point.logViscosity;
    meanLog /= static_cast<Extended>(rows);
    Extended residualSquares = 0.0L;
    Extended totalSquares = 0.0L;
    Extended percentSquares = 0.0L;
    for (std::size_t i = 0; i < rows; ++i) {
        const DataPoint& point = data.points[i];
        const Extended modelLog = CrossWlfLogViscosity(fit.parameters, point.shearRate, point.temperature);
        const Extended residual = point.logViscosity - modelLog;
        const Extended deviation = point.logViscosity - meanLog;
        residualSquares += residual * residual;
        totalSquares += deviation * deviation;
        const Extended viscosity = measurements[i].viscosity;
        // Positive when the model lies below the measurement: 200 measured against 190 from the
        // model gives 5 %.
        const Extended percent = (viscosity - std::exp(modelLog)) / viscosity * 100.0L;
        percentSquares += percent * percent;
        // Row 0 means none chosen yet, so the first row is taken even if its difference is 0. The
        // strict comparison keeps the earliest of equal differences.
        if (fit.maxDifferenceRow == 0 || std::fabs(percent) > fit.maxAbsDifferencePercent) {
            fit.maxAbsDifferencePercent = std::fabs(percent);
            fit.maxDifferenceRow = i + 1;
        }
    }
    fit.residualSquares = residualSquares;
    fit.residualStandardError = std::sqrt(residualSquares / static_cast<Extended>(fit.degreesOfFreedom));
    fit.rmsDifferencePercent = std::sqrt(percentSquares / static_cast<Extended>(rows));
    if (totalSquares > 0.0L)
        fit.rSquared = 1.0L - residualSquares / totalSquares;
}

// The intervals are taken in the solver's coordinates and mapped back: they stay inside the
// bounds, and follow the skew of a parameter such as D1 that the data fix only on a log scale.
void SetParameterFigures(const SolverCoordinates& coordinates, const CoordinateVector& inverseNormal,
                         CrossWlfFit& fit) {
    const CoordinateVector z = coordinates.FromParameters(fit.parameters);
    const CoordinateVector perCoordinate = coordinates.ParameterPerCoordinate(fit.parameters);
    const Extended variance = fit.residualStandardError * fit.residualStandardError;
    for (std::size_t j = 0; j < coordinates.Count(); ++j) {
        // The residual variance times the diagonal element of the inverse normal matrix is the
        // variance of this coordinate.
        const Extended coordinateError = std::sqrt(variance * inverseNormal[j]);
        // Only coordinate j moves; the others stay at their estimates.
        CoordinateVector lower = z;
        CoordinateVector upper = z;
        lower[j] -= fit.tQuantile * coordinateError;
        upper[j] += fit.tQuantile * coordinateError;
        ParameterFigures figures;
        figures.parameter = CoordinateParameters[j];
        figures.estimate = ParameterValue(fit.parameters, figures.parameter);
        // Error carried over by the slope of the parameter in its coordinate. For τ* = 30000 Pa,
        // whose coordinate is a logarithm, the slope is 30000, so a coordinate error of 0.02
        // becomes 600 Pa.
        figures.standardError = std::fabs(perCoordinate[j]) * coordinateError;
        // On a logarithmic coordinate an estimate of 100 with a half-width of 0.1 gives about 90.5
        // to 110.5, not a symmetric interval.
        figures.lower = ParameterValue(coordinates.ToParameters(lower), figures.parameter);
        figures.upper = ParameterValue(coordinates.ToParameters(upper), figures.parameter);
        fit.fitted.push_back(figures);
    }
}

FitOutcome Fit(std::span<const Measurement> measurements, const FitSettings& settings) {
    const bool a2Free = !settings.fixedA2Kelvin.has_value();
    std::size_t invalidRow = 0;
    const std::optional<DataPoints> data = ReadDataPoints(measurements, invalidRow);
    if (!data)
        return InvalidMeasurementFailure(invalidRow);

    // The coldest temperature sets the floor of A2, D2 − Tmin: a WLF denominator that is positive
    // there is positive at every warmer point.
    const SolverCoordinates coordinates(
        settings.d2Kelvin, a2Free ? std::nullopt : std::optional<Extended>(*settings.fixedA2Kelvin),
        data->coldest);
    const std::size_t rows = data->points.size();
    // At least one row more than fitted parameters, so degreesOfFreedom is 1 or more when it
    // divides the residual squares and selects the t quantile.
    if (rows <= coordinates.Count())
        return TooFewMeasurementsFailure(rows, coordinates.Count());
    if (data->groups.size() < (a2Free ? 3u : 2u))
        return TooFewTemperaturesFailure(data->groups.size(), a2Free);
    // With D2 = 360 K and a coldest point at 300 K the floor is 60 K, so a fixed 51.6 K fails
    // here. The negated comparison also catches a NaN.
    if (!a2Free && !(*settings.fixedA2Kelvin > coordinates.A2Floor()))
        return WlfPoleFailure(data->coldest, settings.d2Kelvin, *settings.fixedA2Kelvin);

    // A free A2 starts at the usual value if that keeps the pole below the data, else as far
    // above its floor as the usual value is above 0.
    const Extended startA2 = !a2Free ? Extended{*settings.fixedA2Kelvin}
                             : DefaultA2Kelvin > coordinates.A2Floor()
                                 ? Extended{DefaultA2Kelvin}
                                 : coordinates.A2Floor() + DefaultA2Kelvin;
    // With that same floor of 60 K a free A2 starts at 60 + 51.6 = 111.6 K.
    const SolveResult solved = SolveLeastSquares(
        *data, coordinates, StartingPoint(*data, settings.d2Kelvin, startA2), settings.evaluationLimit);
    // Asked before convergence: a parameter drifting to its bound may also use up the evaluations,
    // and the message about the bound tells the user more.
    if (const auto runaway = FindRunaway(*data, solved.parameters, a2Free))
        return OnBoundFailure(*runaway, coordinates.A2Floor());
    if (!solved.converged)
        return NotConvergedFailure(solved.evaluations, a2Free);
    const auto inverseNormal = InverseNormalDiagonal(*data, coordinates, solved.parameters);
    if (!inverseNormal)
        return UndeterminedFailure(a2Free);

    CrossWlfFit fit;
    fit.parameters = solved.parameters;
    fit.a2Fitted = a2Free;
    fit.rows = rows;
    fit.degreesOfFreedom = rows - coordinates.Count();
    fit.tQuantile = engine::StudentTTwoSidedQuantile(0.95L, static_cast<unsigned>(fit.degreesOfFreedom));
    // This order is required: SetParameterFigures reads the residualStandardError that
    // SetScatterFigures stores, and the AICc below reads its residualSquares.
    SetScatterFigures(*data, measurements, fit);
    SetParameterFigures(coordinates, *inverseNormal, fit);
    fit.aicc = CorrectedAkaike(fit.residualSquares, rows, coordinates.Count());
    return fit;
}

} // namespace

const char* ParameterName(Parameter parameter) {
    switch (parameter) {
    case Parameter::N:
        return "n";
    case Parameter::TauStar:
        return "τ*";
    case Parameter::D1:
        return "D1";
    case Parameter::A1:
        return "A1";
    case Parameter::A2:
        return "A2";
    }
    // Reached only by a value outside the enumeration. Without a default label, compilers can warn
    // when a new enumerator is not handled.
    return "?";
}

// D2 has no case because the caller gives it and it is never fitted.
long double ParameterValue(const CrossWlfParameters& p, Parameter parameter) {
    switch (parameter) {
    case Parameter::N:
        return p.n;
    case Parameter::TauStar:
        return p.tauStar;
    case Parameter::D1:
        return p.d1;
    case Parameter::A1:
        return p.a1;
    case Parameter::A2:
        return p.a2;
    }
    return 0.0L;
}

FitOutcome FitCrossWlf(std::span<const Measurement> measurements, const FitSettings& settings) {
    // Needs its name: an unnamed temporary would restore the environment before Fit even starts.
    const FpEnvironmentKept environment;
    return Fit(measurements, settings);
}

} // namespace viscofit::crosswlf

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Cross-WLF fit of a data set: n, τ*, D1 and A1 (and A2 when it is free) by least squares on
// ln η, the residuals of the second-order model, for a D2 the caller gives (a few temperatures
// cannot pin it down). The solver is a Levenberg–Marquardt method with the analytic Jacobian,
// run on the parameters' logarithms (and the logit of n), so that every trial point keeps
// 0 < n < 1, τ* > 0, D1 > 0 and A1 > 0, and a free A2 keeps the WLF denominator positive at
// every measured temperature. The starting point is derived from the data alone, so the same
// data give the same figures on every run.
//
// A fit either succeeds with its figures or fails with a kind and a message that says what to
// try. The caller's floating-point status flags are left as they were: trial steps may overflow.

#include "crosswlf/CrossWlfModel.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace viscofit::crosswlf {

// One measurement as the data files hold it, the viscosity already in Pa·s.
struct Measurement {
    double viscosity;   // Pa·s
    double shearRate;   // 1/s
    double temperature; // °C
};

// The value for A2 that most material data use when it is not fitted.
inline constexpr double DefaultA2Kelvin = 51.6;

struct FitSettings {
    double d2Kelvin = 0.0;
    // Absent: A2 is fitted with the others.
    std::optional<double> fixedA2Kelvin = DefaultA2Kelvin;
    // The solver gives up after this many evaluations of the residuals; a fit that converges
    // needs a few dozen.
    std::size_t evaluationLimit = 1000;
};

enum class Parameter { N, TauStar, D1, A1, A2 };

// "n", "τ*", "D1", "A1", "A2" (UTF-8).
const char* ParameterName(Parameter parameter);

long double ParameterValue(const CrossWlfParameters& parameters, Parameter parameter);

struct ParameterFigures {
    Parameter parameter = Parameter::N;
    long double estimate = 0.0L;
    long double standardError = 0.0L;
    // The 95 % confidence interval, estimate ∓ t quantile × standard error.
    long double lower = 0.0L;
    long double upper = 0.0L;
};

struct CrossWlfFit {
    CrossWlfParameters parameters;
    bool a2Fitted = false;
    // The fitted parameters in the order n, τ*, D1, A1, A2.
    std::vector<ParameterFigures> fitted;
    std::size_t rows = 0;
    std::size_t degreesOfFreedom = 0; // rows − fitted parameters
    long double tQuantile = 0.0L;     // two-sided 95 % for degreesOfFreedom
    // Of ln η; absent when every ln η is the same.
    std::optional<long double> rSquared;
    long double residualSquares = 0.0L; // Σ (ln η − ln η model)²
    long double residualStandardError = 0.0L;
    // (η − η model) / η × 100, as in the report.
    long double rmsDifferencePercent = 0.0L;
    long double maxAbsDifferencePercent = 0.0L;
    std::size_t maxDifferenceRow = 0; // one-based, the first row with the largest |difference %|
    // Absent when the data leave too few degrees of freedom or fit exactly.
    std::optional<long double> aicc;
};

enum class FailureKind {
    InvalidMeasurement, // a viscosity, shear rate or temperature that is not a finite number in range
    TooFewMeasurements, // no degree of freedom left
    TooFewTemperatures, // one temperature (two with A2 free) cannot separate shear from temperature
    WlfPole,            // a fixed A2 + T − D2 that is not positive at a measured temperature
    OnBound,            // a parameter ran to the edge of its range
    Undetermined,       // the data cannot tell some of the parameters apart
    NotConverged,
};

struct FitFailure {
    FailureKind kind = FailureKind::NotConverged;
    std::optional<Parameter> parameter; // the one on its bound
    std::string message;
};

using FitOutcome = std::variant<CrossWlfFit, FitFailure>;

FitOutcome FitCrossWlf(std::span<const Measurement> measurements, const FitSettings& settings);

} // namespace viscofit::crosswlf

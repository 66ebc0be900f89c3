// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fit of a model (fit/Model.h) to measurements by weighted least squares on ln η. The solver
// is a Levenberg–Marquardt method with the analytic Jacobian, run in the solver's coordinates
// (fit/Coordinate.h), so that every trial point keeps every parameter inside its bounds. The
// starting point is derived from the data alone, so the same data give the same figures on every
// run.
//
// A fit either succeeds with its result or fails with a kind and a message that says what to
// try. The caller's floating-point status flags are left as they were: trial steps may overflow.

#include "fit/FitResult.h"
#include "fit/Measurement.h"
#include "fit/Model.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace viscofit::models {

struct FitOptions {
    // For each parameter, the value it is held at, or none to fit it; a given one needs a value.
    std::vector<std::optional<long double>> fixed;
    // Bounds of the caller's on any parameter, within the model's own; empty for none.
    std::vector<fit::Bounds> bounds;
    // The solver gives up after this many evaluations of the residuals; a fit that converges
    // needs a few dozen.
    std::size_t evaluationLimit = 1000;
};

enum class FailureKind {
    InvalidMeasurement, // a value that is not a finite number in range, or such a weight
    TooFewMeasurements, // no degree of freedom left
    TooFewTemperatures, // too few to tell the effect of temperature from that of shear
    OutsideBounds,      // a value held fixed outside its parameter's bounds for these data
    OnBound,            // a parameter ran to the edge of its range
    Undetermined,       // the data cannot tell some of the parameters apart
    NotConverged,
};

struct FitFailure {
    FailureKind kind = FailureKind::NotConverged;
    std::optional<std::size_t> parameter; // on its bound, in the model's list
    std::string message;
};

using FitOutcome = std::variant<fit::FitResult, FitFailure>;

// The model must outlive the result's curve.
FitOutcome FitByLeastSquares(const fit::Model& model, std::span<const fit::Measurement> measurements,
                             const FitOptions& options);

} // namespace viscofit::models

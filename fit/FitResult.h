// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fit of any model gives: the same type for the second-order model and the nonlinear
// ones, and what every output (report blocks, --stats, --summary, plots, the fit window) reads.

#include "fit/GoodnessOfFit.h"
#include "fit/Measurement.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace viscofit::fit {

using Matrix = std::vector<std::vector<long double>>;

struct ParameterEstimate {
    std::string name; // UTF-8: "τ*"
    std::string unit; // UTF-8; empty for a pure number
    long double estimate = 0.0L;
    bool fitted = false; // or fixed at estimate
    // Of a fitted parameter the data determine.
    std::optional<long double> standardError;
    // The interval at ConfidenceLevel, taken in the solver's coordinate and mapped back, so that it
    // stays inside the parameter's bounds and follows its skew.
    std::optional<long double> lower;
    std::optional<long double> upper;
};

// estimate / standard error, absent where the standard error is absent or 0.
inline std::optional<long double> TValue(const ParameterEstimate& parameter) {
    if (!parameter.standardError || !(*parameter.standardError > 0.0L))
        return std::nullopt;
    return parameter.estimate / *parameter.standardError;
}

struct FitResult {
    std::string model; // "second-order", "Cross-WLF"
    std::vector<ParameterEstimate> parameters;
    // Of the fitted parameters, in their order; empty where the data do not determine them.
    Matrix covariance;
    // The unit of the viscosities below, of the fitted ln η and of the curve, in Pa·s: 1 for the
    // models, which work in Pa·s; gf·s/cm² for the second-order fit of the window's record.
    long double pascalSecondsPerUnit = 1.0L;
    std::vector<Measurement> measurements; // as they were fitted
    // Of every row, those left out of the fit too: the model's ln η and the difference
    // (η − η model) / η × 100.
    std::vector<long double> fittedLogViscosity;
    std::vector<long double> differencePercent;
    GoodnessOfFit quality;
    // The model as a curve: ln η at a shear rate (1/s) and a temperature (°C).
    std::function<long double(double shearRate, double temperature)> logViscosity;
};

} // namespace viscofit::fit

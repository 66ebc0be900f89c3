// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The failures of a model's fit with their messages, each saying what to try: fixing a fitted
// parameter that has a usual value, or giving another value of a given one.

#include "fit/FitData.h"
#include "fit/Model.h"
#include "models/ModelFit.h"

#include <cstddef>

namespace viscofit::models {

FitFailure InvalidMeasurementFailure(const fit::Model& model, fit::InvalidRow invalid);
FitFailure TooFewMeasurementsFailure(const fit::Model& model, std::size_t rows, std::size_t fittedParameters);
FitFailure TooFewTemperaturesFailure(const fit::Model& model, fit::FixedValues fixed,
                                     std::size_t temperatures);
FitFailure OutsideBoundsFailure(std::size_t parameter, std::string message);
FitFailure OnBoundFailure(fit::Runaway runaway);
FitFailure UndeterminedFailure(const fit::Model& model, fit::FixedValues fixed);
FitFailure NotConvergedFailure(const fit::Model& model, fit::FixedValues fixed, std::size_t evaluations);

} // namespace viscofit::models

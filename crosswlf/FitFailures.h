// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The failures of a Cross-WLF fit with their messages, each saying what to try.

#include "crosswlf/CrossWlfFit.h"
#include "crosswlf/Runaway.h"

#include <cstddef>

namespace viscofit::crosswlf {

FitFailure InvalidMeasurementFailure(std::size_t row);
FitFailure TooFewMeasurementsFailure(std::size_t rows, std::size_t fittedParameters);
FitFailure TooFewTemperaturesFailure(std::size_t temperatures, bool a2Free);
FitFailure WlfPoleFailure(long double coldestKelvin, long double d2, long double a2);
FitFailure OnBoundFailure(Runaway runaway, long double a2Floor);
FitFailure UndeterminedFailure(bool a2Free);
FitFailure NotConvergedFailure(std::size_t evaluations, bool a2Free);

} // namespace viscofit::crosswlf

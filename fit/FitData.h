// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The measurements as a model's fit works on them: logarithms taken once, temperatures in kelvin,
// the rows that take part grouped by temperature. One pass, so time and memory grow linearly.

#include "fit/Measurement.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace viscofit::fit {

struct FitRow {
    long double logViscosity;
    long double logShearRate;
    long double kelvin;
    long double weight;
    std::size_t group; // index into FitData::groupKelvin
};

struct FitData {
    std::vector<FitRow> rows;             // those that take part, in order
    std::vector<long double> groupKelvin; // their temperatures, in order of first appearance
    // Of every row, those left out too: the model must hold wherever it gives a fitted value.
    long double coldest = 0.0L; // K
    long double hottest = 0.0L; // K
};

struct InvalidRow {
    std::size_t row = 0; // one-based
    bool weight = false; // the weight of a row that takes part, rather than a value
};

// None, with the first invalid row, when a viscosity or shear rate is not a finite number above 0,
// a temperature is not above absolute zero, or the weight of a row that takes part is not a
// finite number above 0.
std::optional<FitData> ReadFitData(std::span<const Measurement> measurements, InvalidRow& invalid);

} // namespace viscofit::fit

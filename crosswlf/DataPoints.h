// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The measurements as the fit works on them: logarithms taken once, temperatures in kelvin, and
// per temperature what the starting point needs. One pass, so time and memory grow linearly.

#include "crosswlf/CrossWlfFit.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace viscofit::crosswlf {

struct DataPoint {
    long double logViscosity;
    long double logShearRate;
    long double shearRate;
    long double temperature; // K
    std::size_t group;       // index into DataPoints::groups
};

// The measurements at one temperature.
struct TemperatureGroup {
    long double temperature = 0.0L; // K
    long double highestLogViscosity = 0.0L;
    // The two highest distinct shear rates, highest first, with their ln η (when there are).
    std::size_t distinctTopRates = 0;
    long double topLogShearRate[2] = {0.0L, 0.0L};
    long double topLogViscosity[2] = {0.0L, 0.0L};
};

struct DataPoints {
    std::vector<DataPoint> points;
    std::vector<TemperatureGroup> groups; // in order of first appearance
    long double coldest = 0.0L;           // K
    long double hottest = 0.0L;           // K
};

// None, with the one-based row in invalidRow, when a value is not a finite number in range.
std::optional<DataPoints> ReadDataPoints(std::span<const Measurement> measurements, std::size_t& invalidRow);

} // namespace viscofit::crosswlf

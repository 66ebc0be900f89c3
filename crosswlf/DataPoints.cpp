// SPDX-License-Identifier: GPL-3.0-or-later
#include "crosswlf/DataPoints.h"

#include <cmath>
#include <unordered_map>

namespace viscofit::crosswlf {

namespace {

// Turns the raw measurements into logarithms and kelvin and sorts them into temperature groups, in
// a single pass. ReadDataPoints checks a row, finds or opens its group, lets AddToGroup update
// that group's extremes, and stores the point with the group's index. The first row out of range
// ends the pass without a result.
bool PositiveFinite(long double value) {
    return std::isfinite(value) && value > 0.0L;
}

void AddToGroup(TemperatureGroup& group, bool first, const DataPoint& point) {
    // ln η may be negative, so the initial 0 cannot serve as a starting maximum.
    if (first || point.logViscosity > group.highestLogViscosity)
        group.highestLogViscosity = point.logViscosity;
    auto& rates = group.topLogShearRate;
    auto& logs = group.topLogViscosity;
    const std::size_t known = group.distinctTopRates;
    const long double rate = point.logShearRate;
    // A repeated shear rate keeps the viscosity seen first; the maximum above has already taken
    // the new one into account.
    if ((known > 0 && rate == rates[0]) || (known > 1 && rate == rates[1]))
        return;
    if (known == 0 || rate > rates[0]) {
        // The former highest moves down a slot. Logarithmic rates arriving as 2, 5, 3 leave 2,
        // then 5 and 2, then 5 and 3.
        rates[1] = rates[0];
        logs[1] = logs[0];
        rates[0] = rate;
        logs[0] = point.logViscosity;
    } else if (known == 1 || rate > rates[1]) {
        rates[1] = rate;
        logs[1] = point.logViscosity;
    } else {
        return;
    }
    if (known < 2)
        ++group.distinctTopRates;
}

} // namespace

std::optional<DataPoints> ReadDataPoints(std::span<const Measurement> measurements, std::size_t& invalidRow) {
    DataPoints data;
    data.points.reserve(measurements.size());
    std::unordered_map<double, std::size_t> groupOf;
    for (std::size_t i = 0; i < measurements.size(); ++i) {
        const Measurement& m = measurements[i];
        const long double kelvin = m.temperature + CelsiusZeroInKelvin;
        if (!PositiveFinite(m.viscosity) || !PositiveFinite(m.shearRate) || !PositiveFinite(kelvin)) {
            invalidRow = i + 1;
            return std::nullopt;
        }
        // Groups form on exactly equal °C values: 200.0 and 200.1 are two groups. The size passed
        // in is the index the new group gets from the push_back that follows.
        const auto [entry, added] = groupOf.try_emplace(m.temperature, data.groups.size());
        if (added)
            data.groups.push_back({.temperature = kelvin});
        const DataPoint point{std::log(static_cast<long double>(m.viscosity)),
                              std::log(static_cast<long double>(m.shearRate)), m.shearRate, kelvin,
                              entry->second};
        AddToGroup(data.groups[entry->second], added, point);
        data.points.push_back(point);
        if (i == 0 || kelvin < data.coldest)
            data.coldest = kelvin;
        if (i == 0 || kelvin > data.hottest)
            data.hottest = kelvin;
    }
    return data;
}

} // namespace viscofit::crosswlf

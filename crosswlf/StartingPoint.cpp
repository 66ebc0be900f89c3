// SPDX-License-Identifier: GPL-3.0-or-later
#include "crosswlf/StartingPoint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace viscofit::crosswlf {

namespace {

using Extended = long double;

// A start on the edge of n's range would leave the solver nowhere to go.
constexpr Extended LowestStartN = 0.1L;
constexpr Extended HighestStartN = 0.9L;
// Points closer to the plateau than this say little about τ*.
constexpr Extended LeastVisibleThinning = 0.1L;

Extended StartN(const DataPoints& data) {
    Extended steepest = 0.0L;
    for (const TemperatureGroup& group : data.groups) {
        if (group.distinctTopRates < 2)
            continue;
        const Extended slope = (group.topLogViscosity[0] - group.topLogViscosity[1]) /
                               (group.topLogShearRate[0] - group.topLogShearRate[1]);
        steepest = std::min(steepest, slope);
    }
    return std::clamp(1.0L + steepest, LowestStartN, HighestStartN);
}

// Each point below its temperature's plateau says ln τ* = ln(η0·γ̇) − ln(η0/η − 1)/(1 − n); the
// median of these is robust to the points that say it badly.
Extended StartLogTauStar(const DataPoints& data, Extended n) {
    std::vector<Extended> estimates;
    Extended highestLogStress = -HUGE_VALL;
    for (const DataPoint& point : data.points) {
        const Extended logZeroShear = data.groups[point.group].highestLogViscosity;
        const Extended logStress = logZeroShear + point.logShearRate;
        highestLogStress = std::max(highestLogStress, logStress);
        const Extended thinning = std::expm1(logZeroShear - point.logViscosity);
        if (thinning > LeastVisibleThinning)
            estimates.push_back(logStress - std::log(thinning) / (1.0L - n));
    }
    if (estimates.empty())
        return highestLogStress; // no visible thinning: put the bend at the edge of the data
    const auto middle = estimates.begin() + static_cast<std::ptrdiff_t>((estimates.size() - 1) / 2);
    std::nth_element(estimates.begin(), middle, estimates.end());
    return *middle;
}

} // namespace

CrossWlfParameters StartingPoint(const DataPoints& data, long double d2, long double a2) {
    CrossWlfParameters start;
    start.d2 = d2;
    start.a2 = a2;
    start.n = StartN(data);
    start.tauStar = std::exp(StartLogTauStar(data, start.n));

    // ln η0 = ln D1 − A1·w over the temperatures, by least squares in w.
    const auto groups = static_cast<Extended>(data.groups.size());
    Extended meanShift = 0.0L;
    Extended meanLog = 0.0L;
    for (const TemperatureGroup& group : data.groups) {
        meanShift += WlfShiftFraction(start, group.temperature);
        meanLog += group.highestLogViscosity;
    }
    meanShift /= groups;
    meanLog /= groups;
    Extended cross = 0.0L;
    Extended squares = 0.0L;
    for (const TemperatureGroup& group : data.groups) {
        const Extended shift = WlfShiftFraction(start, group.temperature) - meanShift;
        cross += shift * (group.highestLogViscosity - meanLog);
        squares += shift * shift;
    }
    // A viscosity that does not fall with temperature still starts with some dependence on it.
    start.a1 = squares > 0.0L && cross < 0.0L ? -cross / squares : 1.0L;
    start.d1 = std::exp(meanLog + start.a1 * meanShift);
    return start;
}

} // namespace viscofit::crosswlf

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <vector>

namespace viscofit::plot {

// The points of one temperature, in input order, with their range of shear rates.
template <typename Point> struct TemperatureSeries {
    double low = 0.0;
    double high = 0.0;
    std::vector<const Point*> points;
};

// The points grouped by temperature, in ascending order of temperature: the k-th group is
// drawn in StyleOf(k) in every plot of the same data.
template <typename Point>
std::map<double, TemperatureSeries<Point>> SeriesByTemperature(const std::vector<Point>& points) {
    std::map<double, TemperatureSeries<Point>> series;
    for (const Point& point : points) {
        TemperatureSeries<Point>& group = series[point.temperature];
        if (group.points.empty() || point.shearRate < group.low)
            group.low = point.shearRate;
        if (group.points.empty() || point.shearRate > group.high)
            group.high = point.shearRate;
        group.points.push_back(&point);
    }
    return series;
}

} // namespace viscofit::plot

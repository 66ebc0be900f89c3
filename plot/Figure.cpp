// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/Figure.h"

namespace viscofit::plot {

std::optional<std::size_t> PointNear(const Figure& figure, FigurePoint at, double reach) {
    std::optional<std::size_t> nearest;
    // Squares are compared, which saves the root; a marker exactly at reach still counts.
    double nearestSquare = reach * reach;
    for (const FigureSeries& series : figure.series) {
        for (const FigureMarker& marker : series.markers) {
            const double dx = marker.at.x - at.x;
            const double dy = marker.at.y - at.y;
            const double square = dx * dx + dy * dy;
            // Tests whether an index is present, so index 0 passes. With <=, a later marker at
            // equal distance replaces the earlier.
            if (marker.point && square <= nearestSquare) {
                nearest = marker.point;
                nearestSquare = square;
            }
        }
    }
    return nearest;
}

} // namespace viscofit::plot

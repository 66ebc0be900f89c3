// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plotview/PlotView.h"
#include "engine/FitModel.h"
#include "engine/FitState.h"
#include "engine/SecondOrderResult.h"
#include "plot/FitPlotInput.h"
#include "plot/FitSheet.h"
#include "plot/PlotStyle.h"
#include "tests/support/RowValues.h"

#include "base/FloatingPoint.h"

#include <QImage>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace viscofit::base;
using namespace viscofit::engine;
using namespace viscofit::plot;
using namespace viscofit::ui;

namespace {

// Where a position in the widget points at each measurement: the middle of those positions.
struct PickedArea {
    // Both hold running sums while PickedAreas scans and become the mean only once its last loop
    // has divided them.
    double x = 0.0;
    double y = 0.0;
    int positions = 0;
};

// Asks PointAt at every whole pixel of the rectangle. A measurement that no position picks gets no
// entry, so the size of the map tells how many can be reached.
std::map<std::size_t, PickedArea> PickedAreas(const PlotView& view, const QRect& within) {
    std::map<std::size_t, PickedArea> areas;
    // QRect's bottom() and right() are the last row and column inside it, hence the inclusive
    // bounds.
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (const auto point = view.PointAt(QPointF(x, y))) {
                PickedArea& area = areas[*point];
                area.x += x;
                area.y += y;
                ++area.positions;
            }
        }
    }
    // An entry exists only if a position was counted, so the divisor is at least 1. Positions at x
    // 10, 11 and 12 sum to 33 and give 11.
    for (auto& [point, area] : areas) {
        area.x /= area.positions;
        area.y /= area.positions;
    }
    return areas;
}

class PlotViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFpEnvironment();
        LoadRowsInto(FitState, DefaultRowValues);
        // A failed fit ends SetUp here, and GoogleTest then skips the test body, so no test runs
        // on an empty plot_.
        ASSERT_TRUE(FitModel(FitState));
        plot_ = FitPlotInput(SecondOrderResult(FitState).result, "default");
    }

    // The colour of the temperature's series.
    QColor SeriesColour(double temperature) const {
        // The set sorts the temperatures and drops duplicates, so the distance is the rank among
        // distinct ones: with 20, 40, 20, 60 the temperature 40 has rank 1. The temperature must
        // occur in plot_.points, or the rank would be one past the last.
        std::set<double> temperatures;
        for (const PlotPoint& point : plot_.points)
            temperatures.insert(point.temperature);
        const auto k =
            static_cast<std::size_t>(std::distance(temperatures.begin(), temperatures.find(temperature)));
        return QColor(
            QString::fromLatin1(StyleOf(k).colour.data(), static_cast<qsizetype>(StyleOf(k).colour.size())));
    }

    // Looks for the exact colour in an 11 by 11 square, as the mean position may fall beside the
    // marker's solid pixels and smoothed edges blend with the background.
    static bool Near(const QImage& image, const PickedArea& area, const QColor& colour) {
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -5; dx <= 5; ++dx)
                if (image.pixelColor(static_cast<int>(area.x) + dx, static_cast<int>(area.y) + dy) == colour)
                    return true;
        return false;
    }

    FitStateRecord FitState;
    PlotInput plot_;
};

// Every measurement is found at its marker, painted in its temperature's colour, the markers lying
// in the order of the shear rates across and of the viscosities up; at twice the font too.
TEST_F(PlotViewTest, APositionMapsBackToTheMeasurementUnderIt) {
    for (const int fontPixels : {12, 24}) {
        SCOPED_TRACE(fontPixels);
        PlotView view;
        QFont font = view.font();
        font.setPixelSize(fontPixels);
        view.setFont(font);
        view.Show(
            [this](FigureSize size, const FigureOptions& options) {
                return FigureSheet{size.width,
                                   size.height,
                                   {{{0.0, 0.0}, FitPlotFigure(plot_, size, options)}},
                                   std::nullopt};
            },
            {PlotWidth, PlotHeight}, '.');
        // The widget grows with the font, 720 by 480 and then 1440 by 960, so the plot keeps its
        // proportions to the text.
        view.resize(fontPixels * 60, fontPixels * 40);
        const QImage image = view.grab().toImage();
        const auto areas = PickedAreas(view, view.rect());
        // Must hold before the loop: a marker wholly hidden by others would leave a measurement
        // out.
        ASSERT_EQ(areas.size(), plot_.points.size());
        for (const auto& [point, area] : areas) {
            SCOPED_TRACE(point);
            EXPECT_TRUE(Near(image, area, SeriesColour(plot_.points[point].temperature)));
            // The mean of the positions need not be one of them, so it is asked again.
            EXPECT_EQ(view.PointAt(QPointF(area.x, area.y)), point);
            for (const auto& [other, otherArea] : areas) {
                const PlotPoint& a = plot_.points[point];
                const PlotPoint& b = plot_.points[other];
                // Only pairs clearly apart are compared, as near ones may fall on almost the same
                // pixel: shear rates 1.0 and 1.4 are passed over, 1.0 and 1.6 are checked. A point
                // paired with itself drops out likewise.
                if (a.shearRate < b.shearRate / 1.5) {
                    EXPECT_LT(area.x, otherArea.x) << other;
                }
                // Widget y grows downwards, so the higher viscosity has the smaller y.
                if (a.viscosity > b.viscosity * 1.5) {
                    EXPECT_LT(area.y, otherArea.y) << other;
                }
            }
        }
        EXPECT_EQ(view.PointAt(QPointF(1.0, 1.0)), std::nullopt);
    }
}

// Stacked, a measurement is found under its marker in either plot; smaller than a readable plot
// needs, the sheet is drawn smaller and still found.
TEST_F(PlotViewTest, EitherPlotOfTheStackFindsTheMeasurement) {
    // The lambda below holds this by reference, so it is declared outside the loop and outlives
    // each view.
    const ResidualInput residuals = FitResidualInput(SecondOrderResult(FitState).result, "differences");
    for (const QSize size : {QSize(900, 820), QSize(300, 240)}) {
        SCOPED_TRACE(size.width());
        PlotView view;
        view.Show(
            [&](FigureSize at, const FigureOptions& options) {
                return StackedFitPlots(plot_, residuals, at, options);
            },
            StackedPlotsSize, '.');
        view.resize(size);
        // The upper plot's share of the stack's height, rounded down to a pixel row. The first
        // rectangle ends at row split - 1 and the second starts at split, so no position is
        // counted for both plots.
        const int split = static_cast<int>(size.height() * (PlotHeight / StackedPlotsSize.height));
        const auto above = PickedAreas(view, QRect(0, 0, size.width(), split));
        const auto below = PickedAreas(view, QRect(0, split, size.width(), size.height() - split));
        EXPECT_EQ(above.size(), plot_.points.size());
        EXPECT_EQ(below.size(), plot_.points.size());
        // The two plots share their shear rate axis, so x must agree within 2 pixels. If the lower
        // plot lacks the point, at() throws and the test fails.
        for (const auto& [point, area] : above)
            EXPECT_NEAR(below.at(point).x, area.x, 2.0) << "row " << point + 1 << " under its point";
    }
    // A view that was never given a figure must answer with no measurement.
    PlotView empty;
    empty.resize(400, 300);
    EXPECT_EQ(empty.PointAt(QPointF(200, 150)), std::nullopt);
}

} // namespace

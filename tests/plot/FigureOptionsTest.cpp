// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FitModel.h"
#include "engine/FitState.h"
#include "engine/SecondOrderResult.h"
#include "plot/FitPlotInput.h"
#include "plot/FitSheet.h"
#include "plot/LinearAxis.h"
#include "plot/LogAxis.h"
#include "tests/support/RowValues.h"

#include "base/FloatingPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace viscofit::base;
using namespace viscofit::engine;
using namespace viscofit::plot;

namespace {

// What a window asks of the plots: its font size, its decimal separator, labels between decades.
FigureOptions WindowOptions(double fontSize, char separator) {
    return {.fontSize = fontSize, .decimalSeparator = separator, .logLabels = LogLabels::TwoAndFive};
}

std::vector<std::string> Labels(const FigureAxis& axis) {
    std::vector<std::string> labels;
    for (const AxisMark& mark : axis.marks)
        if (mark.label)
            labels.push_back(mark.label->text);
    return labels;
}

// The pixel of a labelled tick.
double LabelPixel(const FigureAxis& axis, const std::string& label) {
    for (const AxisMark& mark : axis.marks)
        if (mark.label && mark.label->text == label)
            return axis.across ? mark.gridFrom.x : mark.gridFrom.y;
    ADD_FAILURE() << "no label " << label;
    return 0.0;
}

class FigureOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFpEnvironment();
        LoadRowsInto(FitState, DefaultRowValues);
        ASSERT_TRUE(FitModel(FitState));
    }

    PlotInput Input() const { return FitPlotInput(SecondOrderResult(FitState).result, "default"); }

    FitStateRecord FitState;
};

// The default data's viscosities, 0.105 to 2.44, span less than two decades: a window labels 2
// and 5 between the decades, where the log scale puts them; the SVG documents keep their labels.
TEST_F(FigureOptionsTest, ViscositiesWithinTwoDecadesAreLabelledAtTwoAndFive) {
    const FigureSize size{PlotWidth, PlotHeight};
    const Figure plain = FitPlotFigure(Input(), size, {});
    EXPECT_EQ(Labels(plain.axes[1]), (std::vector<std::string>{"10⁻¹", "10⁰"}));
    const Figure window = FitPlotFigure(Input(), size, WindowOptions(12.0, '.'));
    const FigureAxis& up = window.axes[1];
    EXPECT_EQ(Labels(up), (std::vector<std::string>{"10⁻¹", "2×10⁻¹", "5×10⁻¹", "10⁰", "2×10⁰"}));
    const double decade = LabelPixel(up, "10⁰") - LabelPixel(up, "10⁻¹");
    EXPECT_NEAR(LabelPixel(up, "2×10⁻¹") - LabelPixel(up, "10⁻¹"), decade * std::log10(2.0), 0.01);
    EXPECT_NEAR(LabelPixel(up, "5×10⁻¹") - LabelPixel(up, "10⁻¹"), decade * std::log10(5.0), 0.01);
    EXPECT_EQ(Labels(window.axes[0]), Labels(plain.axes[0])) << "the shear rates span three decades";

    // Too little height for the labels between: the decades alone.
    const Figure low = FitPlotFigure(Input(), {PlotWidth, 150.0}, WindowOptions(12.0, '.'));
    EXPECT_EQ(Labels(low.axes[1]), (std::vector<std::string>{"10⁻¹", "10⁰"}));

    // Across, the labels between need more room than up the side.
    const LogAxis across(0.105, 2.44, 84.0, 590.0);
    EXPECT_EQ(across.Marks(true, WindowOptions(12.0, '.')).major.size(), 5u);
    EXPECT_EQ(LogAxis(0.105, 2.44, 84.0, 250.0).Marks(true, WindowOptions(12.0, '.')).major.size(), 2u);
}

TEST_F(FigureOptionsTest, TextsTakeTheDecimalSeparator) {
    PlotInput input = Input();
    input.points.push_back({150.0, 1.0, 282.5});
    const Figure figure = FitPlotFigure(input, {PlotWidth, PlotHeight}, WindowOptions(12.0, ','));
    std::vector<std::string> legend;
    for (const LegendEntry& entry : figure.legend->entries)
        legend.push_back(entry.label.text);
    EXPECT_EQ(legend, (std::vector<std::string>{"280 °C", "282,5 °C", "285 °C", "290 °C"}));
    ASSERT_EQ(figure.models->models.size(), 1u);
    EXPECT_TRUE(figure.models->models[0].figures[0].text.starts_with("R² = 0,99"))
        << figure.models->models[0].figures[0].text;
    EXPECT_TRUE(figure.models->models[0].figures[1].text.ends_with(",04 %"))
        << figure.models->models[0].figures[1].text;
    std::vector<std::string> labels;
    for (const AxisTick& tick : LinearAxis(-0.004, 0.0, 240.0, 48.0).Marks(WindowOptions(12.0, ',')).major)
        labels.push_back(tick.label);
    EXPECT_EQ(labels,
              (std::vector<std::string>{"-0,005", "-0,004", "-0,003", "-0,002", "-0,001", "0,000", "0,001"}));
}

// Where its steps are closer than a label is high, the differences' axis labels every 2nd, 5th,
// ... step, 0 among them, and ticks the others.
TEST(LinearAxisLabels, InLittleRoomEveryFewStepsKeepingZero) {
    const struct {
        double firstPixel;
        std::vector<std::string> labels;
        std::size_t minor;
    } cases[] = {{240.0, {"-8", "-6", "-4", "-2", "0", "2", "4", "6"}, 0},
                 {120.0, {"-8", "-4", "0", "4"}, 4},
                 {60.0, {"0"}, 7}};
    for (const auto& c : cases) {
        const AxisMarks marks = LinearAxis(-6.04, 4.2, c.firstPixel, 48.0).Marks();
        std::vector<std::string> labels;
        for (const AxisTick& tick : marks.major)
            labels.push_back(tick.label);
        EXPECT_EQ(labels, c.labels) << c.firstPixel;
        EXPECT_EQ(marks.minor.size(), c.minor) << c.firstPixel;
    }
}

// At twice the font, the room around the frame and every text's size double; the picture holds
// them all, and the labels of an axis stay apart.
TEST_F(FigureOptionsTest, TheRoomOfTextsGrowsWithTheFont) {
    const Figure plain = FitPlotFigure(Input(), {PlotWidth, PlotHeight}, {});
    const Figure large = FitPlotFigure(Input(), {2 * PlotWidth, 2 * PlotHeight}, WindowOptions(24.0, '.'));
    EXPECT_EQ(large.fontSize, 24.0);
    EXPECT_EQ(large.titleFontSize, 2 * plain.titleFontSize);
    EXPECT_EQ(large.legend->fontSize, 2 * plain.legend->fontSize);
    EXPECT_EQ(large.models->fontSize, 2 * plain.models->fontSize);
    EXPECT_EQ(large.frame.left, 2 * plain.frame.left);
    EXPECT_EQ(large.frame.right, 2 * plain.frame.right);
    EXPECT_EQ(large.frame.top, 2 * plain.frame.top);
    EXPECT_EQ(large.frame.bottom, 2 * plain.frame.bottom);
    for (const FigureAxis& axis : large.axes) {
        std::vector<double> at;
        for (const AxisMark& mark : axis.marks)
            if (mark.label)
                at.push_back(axis.across ? mark.label->at.x : mark.label->at.y);
        std::sort(at.begin(), at.end());
        for (std::size_t i = 1; i < at.size(); ++i)
            EXPECT_GE(at[i] - at[i - 1], axis.across ? 3 * 24.0 : 24.0) << Labels(axis)[i];
    }
    for (const ModelFigures& model : large.models->models)
        for (const PlacedText& text : model.figures)
            EXPECT_LT(text.at.x + 0.62 * 22.0 * static_cast<double>(text.text.size()), large.width)
                << text.text;
}

// Each marker knows its measurement, and a position near it finds it, in both plots of a sheet.
TEST_F(FigureOptionsTest, MarkersPointBackAtTheirMeasurements) {
    const PlotInput plot = Input();
    const FigureSheet sheet = StackedFitPlots(
        plot, FitResidualInput(SecondOrderResult(FitState).result, "differences"), StackedPlotsSize, {});
    ASSERT_EQ(sheet.figures.size(), 2u);
    EXPECT_EQ(sheet.figures[1].at.y, PlotHeight);
    for (const PlacedFigure& placed : sheet.figures) {
        std::multiset<std::size_t> points;
        std::size_t k = 0;
        std::set<double> temperatures;
        for (const PlotPoint& point : plot.points)
            temperatures.insert(point.temperature);
        auto temperature = temperatures.begin();
        for (const FigureSeries& series : placed.figure.series) {
            for (const FigureMarker& marker : series.markers) {
                ASSERT_TRUE(marker.point.has_value());
                points.insert(*marker.point);
                EXPECT_EQ(plot.points[*marker.point].temperature, *temperature) << "series " << k;
                EXPECT_EQ(PointNear(placed.figure, {marker.at.x + 2.0, marker.at.y - 2.0}, 4.0),
                          marker.point);
            }
            ++k;
            ++temperature;
        }
        EXPECT_EQ(points.size(), plot.points.size());
        EXPECT_EQ(std::set<std::size_t>(points.begin(), points.end()).size(), plot.points.size());
        EXPECT_EQ(PointNear(placed.figure, {1.0, 1.0}, 6.0), std::nullopt);
    }
    // The nearest marker wins, however far the reach.
    const Figure& fit = sheet.figures[0].figure;
    for (const FigureSeries& series : fit.series)
        for (const FigureMarker& marker : series.markers)
            EXPECT_EQ(PointNear(fit, {marker.at.x + 1.0, marker.at.y}, 1000.0), marker.point);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DefaultDataSet.h"
#include "engine/FitModel.h"
#include "engine/FitState.h"
#include "engine/SecondOrderResult.h"
#include "plot/FitPlotInput.h"
#include "plot/LinearAxis.h"
#include "tests/plot/XmlReader.h"
#include "tests/support/RowValues.h"

#include "base/FloatingPoint.h"

#include <gtest/gtest.h>

using namespace viscofit::base;
using namespace viscofit::engine;
using namespace viscofit::plot;

namespace {

// One range of data and the tick labels expected for it, from the lowest up. The name becomes part
// of the test's name, so it must be unique and made of letters, digits or underscores.
struct LinearCase {
    const char* name;
    double smallest;
    double largest;
    std::vector<std::string> labels;
};

class LinearAxisTicks : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearAxisTicks, WholeStepsAroundThePaddedRange) {
    const LinearCase& c = GetParam();
    const LinearAxis axis(c.smallest, c.largest, 240.0, 48.0);
    const AxisMarks marks = axis.Marks();
    std::vector<std::string> labels;
    for (const AxisTick& tick : marks.major)
        labels.push_back(tick.label);
    EXPECT_EQ(labels, c.labels);
    // The first tick lies on the bottom of the frame and the last on its top. For -6.04 to 4.2 the
    // axis runs from -8 to 6, so -6.04 falls at 240 - 192 · 1.96 / 14, about 213, clear of the
    // edge.
    EXPECT_DOUBLE_EQ(marks.major.front().at, 240.0);
    EXPECT_DOUBLE_EQ(marks.major.back().at, 48.0);
    EXPECT_LT(axis.Map(c.smallest), 240.0) << "no marker on the frame";
    EXPECT_GT(axis.Map(c.largest), 48.0) << "no marker on the frame";
}

// The ranges cover both signs, no width at all, and one-sided data. The labels' decimals follow
// the step, and the padding can add a step: -250 is itself a multiple of 50, yet the axis starts
// at -300.
INSTANTIATE_TEST_SUITE_P(
    Ranges, LinearAxisTicks,
    ::testing::Values(
        LinearCase{"AroundZero", -6.04, 4.2, {"-8", "-6", "-4", "-2", "0", "2", "4", "6"}},
        LinearCase{"Empty", 0.0, 0.0, {"-1.5", "-1.0", "-0.5", "0.0", "0.5", "1.0", "1.5"}},
        LinearCase{"Small", 0.0, 0.004, {"-0.001", "0.000", "0.001", "0.002", "0.003", "0.004", "0.005"}},
        LinearCase{"Large", -250.0, 0.0, {"-300", "-250", "-200", "-150", "-100", "-50", "0", "50"}}),
    [](const auto& param) { return std::string(param.param.name); });

// What the reader sees of one measurement. The strings are copies, so a marker outlives the
// document it was read from.
struct Marker {
    std::string shape;
    std::string fill;
    std::string stroke;
    double x;
    double y;
};

// The markers of the points, series by series, in document order.
std::vector<Marker> PointMarkers(const XmlElement& root) {
    std::vector<Marker> markers;
    root.Visit([&](const XmlElement& e) {
        // Uses of any other class are not measurements and are passed over.
        if (e.name == "use" && e.Attribute("class") == "point")
            markers.push_back({e.Attribute("xlink:href"), e.Attribute("fill"), e.Attribute("stroke"),
                               e.Number("x"), e.Number("y")});
    });
    return markers;
}

class ResidualPlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFpEnvironment();
        LoadRowsInto(FitState, DefaultRowValues);
        // A failed fit stops the test before its body runs.
        ASSERT_TRUE(FitModel(FitState));
    }

    FitStateRecord FitState;
};

// Drawn to stand under the fit's plot: each row at the same x, in the same marker, and at the
// height of its difference on the labelled axis, around the zero line.
TEST_F(ResidualPlotTest, EveryRowUnderItsPointOfTheFitPlotAtItsDifference) {
    const auto residuals =
        ReadXml(RenderResidualPlot(FitResidualInput(SecondOrderResult(FitState).result, "differences")));
    const auto fit = ReadXml(RenderFitPlot(FitPlotInput(SecondOrderResult(FitState).result, "fit")));
    // Equal widths are the first condition for standing one under the other.
    EXPECT_EQ(residuals->Number("width"), fit->Number("width"));

    // pixel = offset + slope · difference, from the lowest and the highest labelled tick.
    std::vector<std::pair<double, double>> ticks;
    double zeroLine = 0.0;
    residuals->Visit([&](const XmlElement& e) {
        if (e.name == "g" && e.attributes.contains("class") && e.Attribute("class") == "y-axis") {
            double pending = 0.0;
            // As on the fit's axis, a label takes the position of the line before it. A text with
            // a transform is not a tick label, and stod would throw on words.
            for (const auto& child : e.children) {
                if (child->name == "line" && child->attributes.contains("class"))
                    pending = child->Number("y1");
                else if (child->name == "text" && !child->attributes.contains("transform"))
                    ticks.emplace_back(std::stod(child->text), pending);
            }
        }
        if (e.name == "line" && e.attributes.contains("class") && e.Attribute("class") == "zero")
            zeroLine = e.Number("y1");
    });
    ASSERT_GE(ticks.size(), 3u);
    // With -8 at pixel 240 and 6 at 48 the slope is -192 / 14 = -13.71 and the offset 240 - 109.71
    // = 130.29, which is where a difference of 0 belongs and so the zero line.
    const double slope =
        (ticks.back().second - ticks.front().second) / (ticks.back().first - ticks.front().first);
    const double offset = ticks.front().second - slope * ticks.front().first;
    EXPECT_LT(slope, 0.0);
    EXPECT_NEAR(zeroLine, offset, 0.01);

    // The fit plot lists its series in ascending temperature, each in input order; so do these.
    const std::vector<Marker> drawn = PointMarkers(*residuals);
    const std::vector<Marker> above = PointMarkers(*fit);
    ASSERT_EQ(drawn.size(), DefaultRows.size());
    // Fatal, because the loop below indexes both lists with the same k.
    ASSERT_EQ(above.size(), drawn.size());
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        SCOPED_TRACE(k);
        // Shape, fill and stroke together let a reader match a point with the one above it, so all
        // three must agree.
        EXPECT_EQ(drawn[k].shape, above[k].shape);
        EXPECT_EQ(drawn[k].fill, above[k].fill);
        EXPECT_EQ(drawn[k].stroke, above[k].stroke);
        EXPECT_NEAR(drawn[k].x, above[k].x, 0.005);
    }
    // The default rows come in ascending temperature already.
    for (std::size_t row = 1; row <= FitState.DataCount; ++row)
        EXPECT_NEAR(drawn[row - 1].y, offset + slope * FitState.Fit.DifferencePercent[row], 0.01)
            << "row " << row;
}

TEST_F(ResidualPlotTest, AnExactFitStillHasAnAxis) {
    // Overwrites the differences after the fit, so the axis gets a range of no width, which a
    // scale can't divide by.
    for (std::size_t row = 1; row <= FitState.DataCount; ++row)
        FitState.Fit.DifferencePercent[row] = 0.0;
    const std::string svg = RenderResidualPlot(FitResidualInput(SecondOrderResult(FitState).result, "exact"));
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
    // Data that is all zero gets an axis from -1.5 to 1.5, so 0 falls halfway between 240 and 48,
    // at 144.
    for (const Marker& marker : PointMarkers(*ReadXml(svg)))
        EXPECT_NEAR(marker.y, 144.0, 0.01) << "in the middle of the frame";
    EXPECT_EQ(RenderResidualPlot(FitResidualInput(SecondOrderResult(FitState).result, "exact")), svg)
        << "the same bytes every time";
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DefaultDataSet.h"
#include "engine/FitModel.h"
#include "engine/FitState.h"
#include "engine/SecondOrderResult.h"
#include "plot/FitPlotInput.h"
#include "tests/plot/XmlReader.h"
#include "tests/support/RowValues.h"

#include "base/FloatingPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

using namespace viscofit::base;
using namespace viscofit::engine;
using namespace viscofit::plot;

namespace {

// Where a decade of an axis lies, read from its labelled major ticks: pixel = offset + slope·log10(value).
struct AxisMapping {
    // The pixel of the value 1, whose logarithm is 0.
    double offset = 0.0;
    // Pixels per decade: positive along the x axis, negative up the y axis, because SVG counts y
    // downwards.
    double slope = 0.0;
    // The value must be above 0, or the logarithm is not finite.
    double Map(double value) const { return offset + slope * std::log10(value); }
};

// Turns a decade label back into its exponent, "10⁻¹" into -1. Each superscript is swapped for its
// plain character and the result is parsed as an integer. A character missing from the table makes
// at() throw, and so does a bare "10", which leaves stoi an empty string.
int ExponentOf(const std::string& label) {
    static const std::map<std::string, char> digits = {{"⁰", '0'}, {"¹", '1'}, {"²", '2'}, {"³", '3'},
                                                       {"⁴", '4'}, {"⁵", '5'}, {"⁶", '6'}, {"⁷", '7'},
                                                       {"⁸", '8'}, {"⁹", '9'}, {"⁻", '-'}};
    EXPECT_TRUE(label.starts_with("10")) << label;
    std::string plain;
    for (std::size_t i = 2; i < label.size();) {
        // In UTF-8 the superscripts 1, 2 and 3 take two bytes, the other digits and the minus
        // three. A wrong length would split a character and the lookup would fail.
        const std::size_t length =
            label.compare(i, 2, "¹") == 0 || label.compare(i, 2, "²") == 0 || label.compare(i, 2, "³") == 0
                ? 2
                : 3;
        plain += digits.at(label.substr(i, length));
        i += length;
    }
    return std::stoi(plain);
}

// The labelled decades of the axis group, each its tick line's position and the label's exponent.
AxisMapping ReadAxis(const XmlElement& group, const char* coordinate) {
    std::vector<std::pair<int, double>> decades;
    // The position of the latest major tick line. A label takes the line before it, so this relies
    // on the drawing writing each tick ahead of its text; other lines leave the value alone.
    double pending = 0.0;
    for (const auto& child : group.children) {
        if (child->name == "line" && child->attributes.contains("class") &&
            child->Attribute("class") == "major")
            pending = child->Number(coordinate);
        else if (child->name == "text" && child->text.starts_with("10"))
            decades.emplace_back(ExponentOf(child->text), pending);
    }
    EXPECT_GE(decades.size(), 2u) << "too few labelled decades";
    const auto& [lowExponent, lowPixel] = decades.front();
    const auto& [highExponent, highPixel] = decades.back();
    AxisMapping mapping;
    // The outermost labels give the slope, which keeps the rounding of printed coordinates small.
    // With 10⁻¹ at pixel 400 and 10⁰ at 300 the slope is -100 and the offset 400 - (-100)·(-1) =
    // 300, so the value 10 maps to 200.
    mapping.slope = (highPixel - lowPixel) / (highExponent - lowExponent);
    mapping.offset = lowPixel - mapping.slope * lowExponent;
    return mapping;
}

// Reads path data in which each command letter is followed by one "x,y" pair. The letters are
// dropped, so a second move looks like a line, and reading stops at the first piece that doesn't
// fit the pattern. Empty data gives no points.
std::vector<std::pair<double, double>> PathPoints(const std::string& d) {
    std::vector<std::pair<double, double>> points;
    std::istringstream in(d);
    char command;
    double x, y;
    char comma;
    while (in >> command >> x >> comma >> y)
        points.emplace_back(x, y);
    return points;
}

// Each test gets a fixture of its own, freshly loaded and fitted, so a test may overwrite FitState
// without disturbing the others.
class FitPlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFpEnvironment();
        LoadRowsInto(FitState, DefaultRowValues);
        // A fatal failure here keeps the test body from running, so no test draws from a failed
        // fit.
        ASSERT_TRUE(FitModel(FitState));
    }

    // Builds the plot's input from FitState at every call, so a test that changes the rows must
    // run FitModel again before rendering.
    std::string Render(const std::string& title) const {
        return RenderFitPlot(FitPlotInput(SecondOrderResult(FitState).result, title));
    }

    // The model's viscosity from the fit's coefficients, in the extended format.
    double ModelViscosity(double shearRate, double temperature) const {
        const long double l = std::log(static_cast<long double>(shearRate));
        const long double t = temperature;
        // The coefficients count from 1: ln γ̇, its square, the temperature, its square, and the
        // product of both. Their sum is the logarithm of the viscosity, hence the exp around it.
        const EquationVector& a = FitState.Fit.Slope;
        return static_cast<double>(std::exp(FitState.Fit.Intercept + a[1] * l + a[2] * l * l + a[3] * t +
                                            a[4] * t * t + a[5] * t * l));
    }

    // Finds the first g element, in visiting order, whose class is exactly the given one. The
    // reference points into the tree, so the caller must keep the root alive while using it.
    static const XmlElement& Group(const XmlElement& root, const std::string& cls) {
        const XmlElement* found = nullptr;
        root.Visit([&](const XmlElement& e) {
            if (e.name == "g" && e.attributes.contains("class") && e.attributes.at("class") == cls && !found)
                found = &e;
        });
        // A reference has to refer to something, so a missing group ends the test with an
        // exception instead of a recorded expectation.
        if (!found)
            throw std::runtime_error("no group " + cls);
        return *found;
    }

    FitStateRecord FitState;
};

// The scale is read back from the drawn tick labels and not taken from the plotting code, so a
// marker and its axis can't be wrong together unnoticed. Positions may differ by half a pixel.
TEST_F(FitPlotTest, MarkersAndCurvesLieWhereTheAxesPutThem) {
    const auto root = ReadXml(Render("default"));
    ASSERT_EQ(root->name, "svg");
    const AxisMapping across = ReadAxis(Group(*root, "x-axis"), "x1");
    const AxisMapping up = ReadAxis(Group(*root, "y-axis"), "y1");
    EXPECT_GT(across.slope, 0.0);
    EXPECT_LT(up.slope, 0.0);

    // The series come in ascending temperature, each with its rows in input order.
    const double temperatures[] = {280.0, 285.0, 290.0};
    // Counts the series groups over all calls of the visitor below, and picks the temperature each
    // one should have.
    std::size_t series = 0;
    root->Visit([&](const XmlElement& group) {
        if (group.name != "g" || !group.attributes.contains("class") || group.Attribute("class") != "series")
            return;
        // A failed ASSERT leaves just this call of the lambda; the visit goes on with the next
        // element. The check also keeps the index inside the array.
        ASSERT_LT(series, std::size(temperatures));
        const double temperature = temperatures[series++];
        SCOPED_TRACE(temperature);
        std::vector<std::size_t> rows;
        // The rows of the state count from 1, up to and including DataCount.
        for (std::size_t i = 1; i <= FitState.DataCount; ++i)
            if (FitState.Temperature[i] == temperature)
                rows.push_back(i);
        std::size_t marker = 0;
        // Starting values that the first row replaces, since its shear rate is finite and
        // positive.
        double lowShear = INFINITY, highShear = 0.0;
        for (const auto& child : group.children) {
            if (child->name == "use") {
                ASSERT_LT(marker, rows.size());
                const std::size_t row = rows[marker++];
                lowShear = std::min(lowShear, FitState.ShearRate[row]);
                highShear = std::max(highShear, FitState.ShearRate[row]);
                EXPECT_NEAR(child->Number("x"), across.Map(FitState.ShearRate[row]), 0.5) << "row " << row;
                EXPECT_NEAR(child->Number("y"), up.Map(FitState.Viscosity[row]), 0.5) << "row " << row;
            }
        }
        // The ASSERT in the loop catches too many markers, this one too few.
        EXPECT_EQ(marker, rows.size());
        // The curve has to be the group's first child: SVG paints in document order, so the
        // markers then lie on top of it.
        const XmlElement& curve = *group.children.front();
        ASSERT_EQ(curve.name, "path");
        const auto points = PathPoints(curve.Attribute("d"));
        ASSERT_GE(points.size(), 50u) << "a curve needs enough points to look smooth";
        // A curve runs from the lowest to the highest shear rate of its own series. Both ends are
        // compared with ModelViscosity, which works from the coefficients and not through the
        // plot's own curve function.
        for (const auto& [shearRate, point] :
             {std::pair{lowShear, points.front()}, {highShear, points.back()}}) {
            EXPECT_NEAR(point.first, across.Map(shearRate), 0.5);
            EXPECT_NEAR(point.second, up.Map(ModelViscosity(shearRate, temperature)), 0.5);
        }
    });
    // Without this count a drawing with no series at all would pass, as the checks above would not
    // run.
    EXPECT_EQ(series, std::size(temperatures));
}

// Forty rows, each at a temperature of its own: the legend has to make room.
void LoadFortyTemperatures(FitStateRecord& state) {
    // Picked by i % 5, so row 1 gets 100 and row 5 gets 10. Neighbouring rows differ in shear rate
    // as well as in temperature, which runs from 202.5 to 300.
    const double shearRates[] = {10.0, 100.0, 1000.0, 10000.0, 30.0};
    state.DataCount = 40;
    for (std::size_t i = 1; i <= 40; ++i) {
        const double t = 200.0 + 2.5 * static_cast<double>(i);
        const double l = std::log(shearRates[i % 5]);
        state.ShearRate[i] = shearRates[i % 5];
        state.Temperature[i] = t;
        // A second-order model without its T² and T·ln γ̇ terms, plus a sine ripple of at most
        // 0.02 in the logarithm, about 2 %, so that the fit is close but not exact. Row 1, at 100
        // and 202.5, gets exp(-2.139), about 0.118.
        state.Viscosity[i] =
            std::exp(1.0 - 0.2 * l - 0.01 * l * l - 0.01 * t + 0.02 * std::sin(1.3 * static_cast<double>(i)));
    }
}

TEST_F(FitPlotTest, ManyTemperaturesStillFit) {
    LoadFortyTemperatures(FitState);
    // The fit made in SetUp belongs to the default rows and has to be replaced before drawing.
    ASSERT_TRUE(FitModel(FitState));
    const auto root = ReadXml(Render("forty"));
    // Overwritten by each text of the legend, so it ends as the baseline of the last key.
    double lastKey = 0.0;
    for (const auto& child : Group(*root, "legend").children)
        if (child->name == "text")
            lastKey = child->Number("y");
    // The legend may shrink its font to make room, but not below 7. The figures' first text needs
    // 11 pixels above its baseline, and the last key must end before that.
    const double fontSize = Group(*root, "legend").Number("font-size");
    EXPECT_GE(fontSize, 7.0);
    EXPECT_LT(lastKey + fontSize, Group(*root, "figures").children.front()->Number("y") - 11.0);
}

TEST_F(FitPlotTest, EverythingDrawnStaysOnTheCanvas) {
    // The default rows must come first: the second pass overwrites FitState and nothing restores
    // it.
    for (const bool many : {false, true}) {
        SCOPED_TRACE(many ? "forty temperatures" : "default");
        if (many) {
            LoadFortyTemperatures(FitState);
            ASSERT_TRUE(FitModel(FitState));
        }
        const auto root = ReadXml(Render("default"));
        const double width = root->Number("width");
        const double height = root->Number("height");
        std::size_t checked = 0;
        // Checks anchor positions and curve points, not how far a text or a marker reaches from
        // them. A path without a class is left out.
        root->Visit([&](const XmlElement& e) {
            std::vector<std::pair<double, double>> points;
            if (e.name == "use" || (e.name == "text" && e.attributes.contains("x")))
                points.emplace_back(e.Number("x"), e.Number("y"));
            if (e.name == "path" && e.attributes.contains("class"))
                points = PathPoints(e.Attribute("d"));
            for (const auto& [x, y] : points) {
                EXPECT_TRUE(x >= 0.0 && x <= width && y >= 0.0 && y <= height)
                    << e.name << " at " << x << ',' << y;
                ++checked;
            }
        });
        // Guards against a reading that finds next to nothing and so passes without checking.
        EXPECT_GT(checked, 300u);
    }
}

TEST_F(FitPlotTest, LegendTitleAndFiguresAreTheFits) {
    // The markup characters must survive escaping and reading back. The byte FF can't occur in
    // UTF-8 and the control character 01 is not allowed in XML 1.0, so each turns into one
    // replacement character.
    const auto root = ReadXml(Render("runs/a<b> & \"c\" 'd'\xff\x01.dat"));
    const std::string expectedTitle = "runs/a<b> & \"c\" 'd'\uFFFD\uFFFD.dat";
    std::vector<std::string> legend;
    for (const auto& child : Group(*root, "legend").children)
        if (child->name == "text")
            legend.push_back(child->text);
    EXPECT_EQ(legend, (std::vector<std::string>{"280 °C", "285 °C", "290 °C"}));
    std::vector<std::string> texts;
    root->Visit([&](const XmlElement& e) {
        if (e.name == "title" || (e.name == "text" && e.attributes.contains("class")))
            texts.push_back(e.text);
    });
    // The title appears twice, as the document's title element and as the one text with a class.
    // Giving a class to any other text would lengthen this list.
    EXPECT_EQ(texts, (std::vector<std::string>{expectedTitle, expectedTitle}));
    std::vector<std::string> figures;
    for (const auto& child : Group(*root, "figures").children)
        figures.push_back(child->text);
    // These depend on the default rows and on the number formats, six decimals for R² and two for
    // the difference.
    EXPECT_EQ(figures, (std::vector<std::string>{"R² = 0.998988", "max |diff.| = 6.04 %"}));
}

// ln η = 800 − 100·(ln γ̇ − 7)²: e^800 overflows between the points, and far from them the
// curve dives towards 0. The points keep the axes; the curve is cut off at the frame.
TEST_F(FitPlotTest, RunawayModelStaysInItsFrame) {
    PlotInput input = FitPlotInput(SecondOrderResult(FitState).result, "runaway");
    input.models.front().viscosity = [](double shearRate, double) {
        // With l = ln γ̇, l = 7 gives the exponent 800, past the 709.8 or so where a double
        // overflows to infinity. At l = 3 it is -800, which underflows to 0, a value without a
        // finite logarithm.
        const double l = std::log(shearRate);
        return std::exp(800.0 - 100.0 * 49.0 + 1400.0 * l - 100.0 * l * l);
    };
    const std::string svg = RenderFitPlot(input);
    // Numbers that aren't finite print as "inf" or "nan". The search covers the whole document, so
    // the title must not contain these letters either.
    EXPECT_EQ(svg.find("inf"), std::string::npos);
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    const auto root = ReadXml(svg);
    const AxisMapping up = ReadAxis(Group(*root, "y-axis"), "y1");
    std::size_t markers = 0;
    root->Visit([&](const XmlElement& e) {
        if (e.name == "use" && e.Attribute("class") == "point") {
            // The markers must lie strictly between the frame's top at 48 and its bottom at 460.
            EXPECT_GT(e.Number("y"), 48.0);
            EXPECT_LT(e.Number("y"), 460.0);
            ++markers;
        }
        if (e.name == "path" && e.attributes.contains("class")) {
            // Clipping hides what leaves the frame, yet the coordinates themselves must also stay
            // within the picture's height.
            EXPECT_EQ(e.Attribute("clip-path"), "url(#frame)");
            for (const auto& point : PathPoints(e.Attribute("d")))
                EXPECT_TRUE(point.second >= 0.0 && point.second <= PlotHeight) << point.second;
        }
    });
    EXPECT_EQ(markers, DefaultRows.size());
    // The axis spans at most about three decades beyond the measured 0.105 to 2.44.
    EXPECT_GT(up.Map(1e-5), 460.0);
    EXPECT_LT(up.Map(1e5), 48.0);
}

// Measurements over 600 decades of shear rate, or half of one: every coordinate is a number, and
// no two tick labels of an axis overlap at the 12-pixel font, whose glyphs are at most 0.6 em wide.
TEST_F(FitPlotTest, ExtremeRangesDrawFiniteCoordinatesAndLabelsApart) {
    const struct {
        const char* name;
        double lowExponent, highExponent;
    } cases[] = {{"600 decades", -300.0, 300.0}, {"half a decade", 2.0, 2.5}};
    for (const auto& c : cases) {
        // A gentle power law: 600 decades of shear rate become 30 of viscosity, and half a decade
        // becomes 0.025. The y axis of the narrow case thus has hardly any range of its own and
        // must still show two labels.
        const auto model = [](double shearRate, double) {
            return std::exp(0.5 - 0.05 * std::log(shearRate));
        };
        PlotInput input{.title = c.name, .points = {}, .models = {{"", model, std::nullopt, 1.0}}};
        for (int i = 0; i < 18; ++i) {
            // The 18 points include both ends of the range. The product is a double before it is
            // divided by 17, so nothing is lost to integer division.
            const double shearRate =
                std::pow(10.0, c.lowExponent + (c.highExponent - c.lowExponent) * i / 17);
            input.points.push_back({shearRate, model(shearRate, 0.0), 280.0 + 5.0 * (i % 3)});
        }
        const std::string svg = RenderFitPlot(input);
        EXPECT_EQ(svg.find("inf"), std::string::npos) << c.name;
        EXPECT_EQ(svg.find("nan"), std::string::npos) << c.name;
        const auto root = ReadXml(svg);
        for (const char* axis : {"x-axis", "y-axis"}) {
            const bool across = axis[0] == 'x';
            std::vector<std::pair<double, std::string>> labels;
            Group(*root, axis).Visit([&](const XmlElement& e) {
                if (e.name == "text" && e.text.starts_with("10"))
                    labels.emplace_back(e.Number(across ? "x" : "y"), e.text);
            });
            // Sorts by pixel, because labels going up the side are likely to be written in falling
            // pixel order and the gaps below must be positive.
            std::sort(labels.begin(), labels.end());
            EXPECT_GE(labels.size(), 2u) << c.name << ' ' << axis;
            // Counts characters, not bytes, by skipping UTF-8 continuation bytes, which start with
            // the bits 10. "10⁻¹" has 7 bytes but 4 glyphs, so at 0.6 · 12 = 7.2 pixels each it is
            // 28.8 wide.
            const auto width = [](const std::string& label) {
                return 7.2 * static_cast<double>(std::count_if(label.begin(), label.end(), [](char byte) {
                           return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
                       }));
            };
            for (std::size_t i = 1; i < labels.size(); ++i) {
                // Side by side, two centred labels need half of each one's width between their
                // middles; one above the other, they need the height of the font.
                const double room =
                    across ? (width(labels[i - 1].second) + width(labels[i].second)) / 2 : 12.0;
                EXPECT_GE(labels[i].first - labels[i - 1].first, room)
                    << c.name << ": " << labels[i - 1].second << " and " << labels[i].second;
            }
        }
    }
}

// Two models over the same points: each temperature keeps its colour, each model has its line
// pattern, and the key beside each model's figures shows which pattern is whose.
TEST_F(FitPlotTest, SecondModelHasItsPatternAndKey) {
    PlotInput input = FitPlotInput(SecondOrderResult(FitState).result, "two models");
    input.models.front().name = "second-order";
    // A copy, which the new model's lambda copies again: push_back may move the models elsewhere,
    // so a reference to the first one could dangle.
    const ViscosityCurve first = input.models.front().viscosity;
    input.models.push_back(
        {"other <model>", [first](double g, double t) { return 1.5 * first(g, t); }, 0.9, 3.214});
    const auto root = ReadXml(RenderFitPlot(input));
    const AxisMapping across = ReadAxis(Group(*root, "x-axis"), "x1");
    const AxisMapping up = ReadAxis(Group(*root, "y-axis"), "y1");

    std::size_t series = 0;
    root->Visit([&](const XmlElement& group) {
        if (group.name != "g" || !group.attributes.contains("class") || group.Attribute("class") != "series")
            return;
        ++series;
        std::vector<const XmlElement*> curves;
        for (const auto& child : group.children)
            if (child->name == "path")
                curves.push_back(child.get());
        // The curves come in the order of the models, so index 0 is the first model's and index 1
        // the second's.
        ASSERT_EQ(curves.size(), 2u);
        EXPECT_FALSE(curves[0]->attributes.contains("stroke-dasharray"));
        EXPECT_EQ(curves[1]->Attribute("stroke-dasharray"), "7 4");
        EXPECT_EQ(curves[0]->Attribute("stroke"), curves[1]->Attribute("stroke"));
        // The second curve lies log10(1.5) of a decade above the first all along.
        const auto lower = PathPoints(curves[0]->Attribute("d"));
        const auto upper = PathPoints(curves[1]->Attribute("d"));
        ASSERT_EQ(lower.size(), upper.size());
        for (std::size_t i = 0; i < lower.size(); ++i) {
            EXPECT_EQ(lower[i].first, upper[i].first);
            // A constant factor is a constant shift on a logarithmic scale. The slope is negative,
            // so the upper curve has the smaller y: at -100 pixels per decade it lies 17.6 pixels
            // higher.
            EXPECT_NEAR(upper[i].second - lower[i].second, up.slope * std::log10(1.5), 0.02);
        }
        EXPECT_GT(across.slope, 0.0);
    });
    EXPECT_EQ(series, 3u);

    double lastKey = 0.0;
    for (const auto& child : Group(*root, "legend").children) {
        if (child->name == "line") {
            EXPECT_FALSE(child->attributes.contains("stroke-dasharray")) << "a pattern tells models apart";
        }
        if (child->name == "text")
            lastKey = child->Number("y");
    }
    std::vector<std::string> figures;
    std::vector<std::string> patterns;
    double firstFigure = 0.0;
    for (const auto& child : Group(*root, "figures").children) {
        // Takes the first child only, whether it is a key line or a text; 0 stands for not yet
        // set.
        if (firstFigure == 0.0)
            firstFigure = child->Number(child->name == "line" ? "y1" : "y");
        // A solid line has no pattern attribute and is recorded as an empty string, so the list
        // still has one entry per model.
        if (child->name == "line")
            patterns.push_back(
                child->attributes.contains("stroke-dasharray") ? child->Attribute("stroke-dasharray") : "");
        else
            figures.push_back(child->text);
    }
    EXPECT_EQ(figures, (std::vector<std::string>{"second-order", "R² = 0.998988", "max |diff.| = 6.04 %",
                                                 "other <model>", "R² = 0.900000", "max |diff.| = 3.21 %"}));
    EXPECT_EQ(patterns, (std::vector<std::string>{"", "7 4"}));
    EXPECT_LT(lastKey, firstFigure - 12.0) << "the legend keeps clear of the models' keys";
}

// One model with a name, drawn alone, keeps the temperatures' patterns and says which model it is.
TEST_F(FitPlotTest, LoneNamedModelSaysWhichItIs) {
    PlotInput input = FitPlotInput(SecondOrderResult(FitState).result, "one model");
    const std::string unnamed = RenderFitPlot(input);
    input.models.front().name = "Cross-WLF";
    const std::string named = RenderFitPlot(input);
    // Keeps everything before the legend, so axes, markers and curves are compared byte by byte.
    // The name may show only after that point.
    const auto curvesOf = [](const std::string& svg) {
        return svg.substr(0, svg.find("<g class=\"legend\""));
    };
    EXPECT_EQ(curvesOf(named), curvesOf(unnamed));
    std::vector<std::string> figures;
    const auto root = ReadXml(named);
    for (const auto& child : Group(*root, "figures").children)
        if (child->name == "text")
            figures.push_back(child->text);
    EXPECT_EQ(figures, (std::vector<std::string>{"Cross-WLF", "R² = 0.998988", "max |diff.| = 6.04 %"}));
}

TEST_F(FitPlotTest, SameBytesOnEveryRun) {
    const std::string first = Render("default");
    EXPECT_EQ(Render("default"), first);
    EXPECT_EQ(first.find("<script"), std::string::npos);
    // Namespace names begin with http themselves, so the search starts 50 characters after the
    // xlink declaration begins, past its value. A namespace declared later would fail this test.
    EXPECT_EQ(first.find("http", first.find("xmlns:xlink") + 50), std::string::npos)
        << "no external reference";
}

} // namespace

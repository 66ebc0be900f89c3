// SPDX-License-Identifier: GPL-3.0-or-later
// The painter against an SVG renderer of its own: the same figure, written by the SVG writer and
// rendered by rsvg-convert (Debian's librsvg2-bin), and painted, at the same size and in the
// fonts the document names. Anti-aliasing and the rasterising of glyphs differ by a pixel along
// edges; blurred over a few pixels, the pictures may differ only in a few stray pixels. The
// renderer puts glyphs at whole pixels, which shifts the end of a long text by a pixel or two
// at font sizes between whole pixels; the pictures compared have whole sizes only.

#include "ui/plotview/FigurePainter.h"
#include "engine/FitModel.h"
#include "engine/FitState.h"
#include "engine/SecondOrderResult.h"
#include "plot/FitPlotInput.h"
#include "plot/FitSheet.h"
#include "plot/SvgDocument.h"
#include "tests/support/RowValues.h"
#include "tests/support/TempFolder.h"

#include "base/FloatingPoint.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <type_traits>
#include <vector>

using namespace viscofit::base;
using namespace viscofit::engine;
using namespace viscofit::plot;
using namespace viscofit::ui;

namespace {

// Blurred over 5 by 5 pixels, an edge a pixel off differs by a few dozen levels at most; a
// marker or a text drawn elsewhere, or not at all, by far more.
constexpr int BlurRadius = 2;
constexpr int Threshold = 60;
// The share of the picture's pixels that may differ so: a few stray ones.
constexpr double MostDiffering = 0.00005;

// The picture's channels, each averaged over the square around every pixel.
std::vector<int> Blurred(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    const auto index = [w](int x, int y, int channel) {
        return (static_cast<std::size_t>(y) * w + x) * 3 + channel;
    };
    std::vector<int> rows(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int d = -BlurRadius; d <= BlurRadius; ++d) {
                const QRgb pixel = image.pixel(std::clamp(x + d, 0, w - 1), y);
                rows[index(x, y, 0)] += qRed(pixel);
                rows[index(x, y, 1)] += qGreen(pixel);
                rows[index(x, y, 2)] += qBlue(pixel);
            }
        }
    }
    std::vector<int> blurred(rows.size());
    constexpr int Area = (2 * BlurRadius + 1) * (2 * BlurRadius + 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int channel = 0; channel < 3; ++channel) {
                int sum = 0;
                for (int d = -BlurRadius; d <= BlurRadius; ++d)
                    sum += rows[index(x, std::clamp(y + d, 0, h - 1), channel)];
                blurred[index(x, y, channel)] = sum / Area;
            }
    return blurred;
}

// The share of pixels whose blurred colours differ by more than the threshold in a channel.
double DifferingShare(const QImage& a, const QImage& b) {
    const std::vector<int> blurredA = Blurred(a);
    const std::vector<int> blurredB = Blurred(b);
    long differing = 0;
    for (std::size_t pixel = 0; pixel < blurredA.size(); pixel += 3) {
        bool differs = false;
        for (std::size_t channel = 0; channel < 3; ++channel)
            differs = differs || std::abs(blurredA[pixel + channel] - blurredB[pixel + channel]) > Threshold;
        differing += differs;
    }
    return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

// The figure rendered by rsvg-convert at the given zoom, on white.
QImage Rendered(const std::string& svg, double zoom) {
    std::ofstream("figure.svg", std::ios::binary) << svg;
    const int status = QProcess::execute(QStringLiteral("rsvg-convert"),
                                         {QStringLiteral("--zoom"), QString::number(zoom),
                                          QStringLiteral("--background-color"), QStringLiteral("white"),
                                          QStringLiteral("--output"), QStringLiteral("figure.png"),
                                          QStringLiteral("figure.svg")});
    EXPECT_EQ(status, 0);
    return QImage(QStringLiteral("figure.png")).convertToFormat(QImage::Format_RGB32);
}

template <typename Value> QImage Painted(const Value& value, double width, double height, double zoom) {
    QImage image(static_cast<int>(std::ceil(width * zoom)), static_cast<int>(std::ceil(height * zoom)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(zoom, zoom);
    if constexpr (std::is_same_v<Value, Figure>)
        PaintFigure(painter, value);
    else
        PaintSheet(painter, value);
    return image;
}

// The pixels that are not white: a picture that draws nothing cannot pass for one that draws.
double InkedShare(const QImage& image) {
    long inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != qRgb(255, 255, 255);
    return static_cast<double>(inked) / (static_cast<double>(image.width()) * image.height());
}

class FigurePainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty())
            GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is missing";
        ResetFpEnvironment();
        LoadRowsInto(FitState, DefaultRowValues);
        ASSERT_TRUE(FitModel(FitState));
    }

    PlotInput Plot() const { return FitPlotInput(SecondOrderResult(FitState).result, "a <title> & more"); }
    ResidualInput Residuals() const {
        return FitResidualInput(SecondOrderResult(FitState).result,
                                "Difference between measurement and model");
    }

    template <typename Value> void ExpectAlike(const Value& value, double zoom) {
        const QImage rendered = Rendered(SvgDocument(value), zoom);
        const QImage painted = Painted(value, value.width, value.height, zoom);
        ASSERT_EQ(painted.size(), rendered.size());
        EXPECT_GT(InkedShare(painted), 0.03);
        EXPECT_LT(DifferingShare(rendered, painted), MostDiffering);
    }

    TempFolder folder_;
    FitStateRecord FitState;
};

TEST_F(FigurePainterTest, PaintsTheFitPlotAsTheSvgRendererDraws) {
    const Figure figure = FitPlotFigure(Plot(), {PlotWidth, PlotHeight}, {});
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        ExpectAlike(figure, zoom);
    }
}

TEST_F(FigurePainterTest, PaintsTwoModelsTheResidualsAndTheWindowsTextsAlike) {
    PlotInput two = Plot();
    two.models.front().name = "second-order";
    const PlotCurves first = two.models.front();
    two.models.push_back(
        {"other", [first](double g, double t) { return 1.5 * first.viscosity(g, t); }, 0.9, 3.2});
    ExpectAlike(FitPlotFigure(two, {PlotWidth, PlotHeight}, {}), 1.0);
    ExpectAlike(ResidualPlotFigure(Residuals(), {PlotWidth, ResidualPlotHeight}, {}), 1.0);
    const FigureOptions window{.decimalSeparator = ',', .logLabels = LogLabels::TwoAndFive};
    FigureSheet sheet = StackedFitPlots(Plot(), Residuals(), {900.0, 1000.0}, window);
    PlaceTableBeside(
        sheet, LayOutTable({{{"", "estimate"}, {{"A0", "-9,36100552124071"}, {"A11", "0,5"}}}}, window));
    ExpectAlike(sheet, 1.0);
}

// The comparison tells a marker left out, so that the test above would see one painted wrong.
TEST_F(FigurePainterTest, TheComparisonSeesOneMarkerMissing) {
    const Figure figure = FitPlotFigure(Plot(), {PlotWidth, PlotHeight}, {});
    Figure missing = figure;
    missing.series[1].markers.erase(missing.series[1].markers.begin() + 2);
    EXPECT_GT(
        DifferingShare(Rendered(SvgDocument(figure), 1.0), Painted(missing, PlotWidth, PlotHeight, 1.0)),
        MostDiffering);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/LogAxis.h"

#include "plot/PlotMath.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace viscofit::plot {

namespace {

std::string Superscript(int exponent) {
    static const char* const digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = exponent < 0 ? "⁻" : "";
    const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
    for (const char digit : magnitude)
        text += digits[digit - '0'];
    return text;
}

// Generous widths at the plots' 12-pixel font: "10" and each superscript glyph, the "2×" before
// a label between decades, and the gap kept between two labels.
constexpr double TenWidth = 16.0;
constexpr double SuperscriptWidth = 6.0;
constexpr double MantissaWidth = 16.0;
constexpr double LabelGap = 8.0;
constexpr double LabelHeight = 16.0;
// Minor ticks closer than this are a grey smear rather than a scale.
constexpr double LeastMinorSpacing = 3.0;
// Values that span fewer decades than this may have labels at 2 and 5 between the decades.
constexpr double MostDecadesForTwoAndFive = 2.0;
// The nearest two of the labels 1, 2, 5 and 10 are log10(2) of a decade apart.
constexpr double LeastLabelSpacing = 0.30103;

double LabelWidth(int exponent) {
    const int glyphs = static_cast<int>(std::to_string(exponent).size());
    return TenWidth + SuperscriptWidth * glyphs;
}

std::string PowerLabel(int mantissa, int exponent) {
    return (mantissa == 1 ? "" : std::to_string(mantissa) + "×") + "10" + Superscript(exponent);
}

} // namespace

LogAxis::LogAxis(double smallest, double largest, double firstPixel, double lastPixel)
    : firstPixel_(firstPixel), lastPixel_(lastPixel) {
    const double low = Log10(smallest);
    const double high = Log10(largest);
    dataDecades_ = high - low;
    const double pad = std::max(0.05 * (high - low), 0.08);
    lowLog_ = low - pad;
    highLog_ = high + pad;
    if (std::floor(highLog_) - std::ceil(lowLog_) < 1.0) {
        lowLog_ = std::floor(lowLog_);
        highLog_ = std::max(std::ceil(highLog_), lowLog_ + 1.0);
    }
}

double LogAxis::Map(double value) const {
    return MapLog(Log10(value));
}

double LogAxis::MapLog(double log) const {
    return firstPixel_ + (log - lowLog_) / (highLog_ - lowLog_) * (lastPixel_ - firstPixel_);
}

// A tick inside the doubles' range is mapped as a point of that value is, so that both share
// their pixel; beyond it the value is 0 or infinite, and its logarithm is mapped instead.
double LogAxis::PowerPixel(double mantissa, double exponent) const {
    const double value = mantissa * std::pow(10.0, exponent);
    return value > 0.0 && std::isfinite(value) ? Map(value) : MapLog(exponent + Log10(mantissa));
}

double LogAxis::DecadePixels() const {
    return std::abs(lastPixel_ - firstPixel_) / (highLog_ - lowLog_);
}

double LogAxis::LabelRoom(bool across, double mantissaWidth, double em) const {
    if (!across)
        return LabelHeight * em;
    return (std::max(LabelWidth(static_cast<int>(std::ceil(lowLog_))),
                     LabelWidth(static_cast<int>(std::floor(highLog_)))) +
            mantissaWidth + LabelGap) *
           em;
}

int LogAxis::LabelStep(bool across, double em) const {
    const double decadePixels = DecadePixels();
    const double room = LabelRoom(across, 0.0, em);
    for (int step = 1;; step *= 10) {
        for (const int multiple : {1, 2, 5}) {
            if (step * multiple * decadePixels >= room)
                return step * multiple;
        }
    }
}

bool LogAxis::HasRoomForTwoAndFive(bool across, const FigureOptions& options) const {
    return options.logLabels == LogLabels::TwoAndFive && dataDecades_ < MostDecadesForTwoAndFive &&
           LeastLabelSpacing * DecadePixels() >= LabelRoom(across, MantissaWidth, options.Em());
}

AxisMarks LogAxis::Marks(bool across, const FigureOptions& options) const {
    AxisMarks marks;
    const int step = LabelStep(across, options.Em());
    const bool twoAndFive = step == 1 && HasRoomForTwoAndFive(across, options);
    const double first = std::ceil(lowLog_);
    for (double k = first; k <= highLog_; k += 1.0) {
        const int decade = static_cast<int>(k);
        if (decade % step == 0)
            marks.major.push_back({PowerPixel(1.0, k), PowerLabel(1, decade)});
        else
            marks.minor.push_back(PowerPixel(1.0, k));
    }
    if (step == 1) {
        for (double k = std::floor(lowLog_); k <= highLog_; k += 1.0) {
            for (double m = 2.0; m <= 9.0; m += 1.0) {
                const double log = k + Log10(m);
                if (log < lowLog_ || log > highLog_)
                    continue;
                if (twoAndFive && (m == 2.0 || m == 5.0))
                    marks.major.push_back(
                        {PowerPixel(m, k), PowerLabel(static_cast<int>(m), static_cast<int>(k))});
                else
                    marks.minor.push_back(PowerPixel(m, k));
            }
        }
    }
    if (twoAndFive) {
        const double direction = lastPixel_ > firstPixel_ ? 1.0 : -1.0;
        std::sort(marks.major.begin(), marks.major.end(), [direction](const AxisTick& a, const AxisTick& b) {
            return a.at * direction < b.at * direction;
        });
    }
    if (step > 1 && DecadePixels() < LeastMinorSpacing)
        marks.minor.clear();
    return marks;
}

} // namespace viscofit::plot

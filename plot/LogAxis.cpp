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

} // namespace

LogAxis::LogAxis(double smallest, double largest, double firstPixel, double lastPixel)
    : firstPixel_(firstPixel), lastPixel_(lastPixel) {
    const double low = Log10(smallest);
    const double high = Log10(largest);
    const double pad = std::max(0.05 * (high - low), 0.08);
    lowLog_ = low - pad;
    highLog_ = high + pad;
    if (std::floor(highLog_) - std::ceil(lowLog_) < 1.0) {
        lowLog_ = std::floor(lowLog_);
        highLog_ = std::max(std::ceil(highLog_), lowLog_ + 1.0);
    }
}

double LogAxis::Map(double value) const {
    return firstPixel_ + (Log10(value) - lowLog_) / (highLog_ - lowLog_) * (lastPixel_ - firstPixel_);
}

std::vector<int> LogAxis::Decades() const {
    std::vector<int> decades;
    for (double k = std::ceil(lowLog_); k <= highLog_; k += 1.0)
        decades.push_back(static_cast<int>(k));
    return decades;
}

std::vector<double> LogAxis::MinorTicks() const {
    std::vector<double> ticks;
    for (double k = std::floor(lowLog_); k <= highLog_; k += 1.0) {
        for (int m = 2; m <= 9; ++m) {
            const double log = k + Log10(static_cast<double>(m));
            if (log >= lowLog_ && log <= highLog_)
                ticks.push_back(m * std::pow(10.0, k));
        }
    }
    return ticks;
}

AxisMarks LogAxis::Marks() const {
    AxisMarks marks;
    for (const double value : MinorTicks())
        marks.minor.push_back(Map(value));
    for (const int decade : Decades())
        marks.major.push_back({Map(std::pow(10.0, decade)), "10" + Superscript(decade)});
    return marks;
}

} // namespace viscofit::plot

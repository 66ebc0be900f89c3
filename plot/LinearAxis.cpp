// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/LinearAxis.h"

#include "plot/SvgNumber.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace viscofit::plot {

namespace {

constexpr double TargetSteps = 5.0;
// The least room of a label up an axis, at the 12-pixel font.
constexpr double LabelHeight = 16.0;

double NiceStep(double span) {
    const double raw = span / TargetSteps;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normalised = raw / magnitude;
    const double factor = normalised < 1.5 ? 1.0 : normalised < 3.5 ? 2.0 : normalised < 7.5 ? 5.0 : 10.0;
    return factor * magnitude;
}

} // namespace

LinearAxis::LinearAxis(double smallest, double largest, double firstPixel, double lastPixel)
    : firstPixel_(firstPixel), lastPixel_(lastPixel) {
    if (!(largest > smallest)) {
        smallest -= 1.0;
        largest += 1.0;
    }
    const double pad = 0.08 * (largest - smallest);
    step_ = NiceStep(largest - smallest + 2 * pad);
    low_ = std::floor((smallest - pad) / step_) * step_;
    high_ = std::ceil((largest + pad) / step_) * step_;
}

double LinearAxis::Map(double value) const {
    return firstPixel_ + (value - low_) / (high_ - low_) * (lastPixel_ - firstPixel_);
}

// Every step is labelled where the labels have room, at the plots' own size always; in less
// room, every 2nd, 5th, 10th, ... step, 0 among them.
long LinearAxis::LabelledStep(double stepPixels, double em) {
    for (long every = 1;; every *= 10) {
        for (const long multiple : {1L, 2L, 5L}) {
            if (static_cast<double>(every * multiple) * stepPixels >= LabelHeight * em)
                return every * multiple;
        }
    }
}

AxisMarks LinearAxis::Marks(const FigureOptions& options) const {
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step_) + 1e-9)));
    AxisMarks marks;
    const auto steps = static_cast<long>(std::lround((high_ - low_) / step_));
    const double first = std::round(low_ / step_);
    const long every =
        LabelledStep(std::abs(lastPixel_ - firstPixel_) / static_cast<double>(steps), options.Em());
    for (long k = 0; k <= steps; ++k) {
        // Each tick from its own multiple of the step, so that no error adds up and 0 is exact.
        const double multiple = first + static_cast<double>(k);
        const double value = multiple * step_;
        if (std::fmod(multiple, static_cast<double>(every)) != 0.0) {
            marks.minor.push_back(Map(value));
            continue;
        }
        std::string label = FixedNumber(value, decimals);
        if (label.find_first_not_of("-0.") == std::string::npos)
            label = FixedNumber(0.0, decimals);
        marks.major.push_back({Map(value), WithDecimalSeparator(std::move(label), options.decimalSeparator)});
    }
    return marks;
}

} // namespace viscofit::plot

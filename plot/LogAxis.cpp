// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/LogAxis.h"

#include <algorithm>
#include <cmath>

namespace viscofit::plot {

LogAxis::LogAxis(double smallest, double largest, double firstPixel, double lastPixel)
    : firstPixel_(firstPixel), lastPixel_(lastPixel) {
    const double low = std::log10(smallest);
    const double high = std::log10(largest);
    const double pad = std::max(0.05 * (high - low), 0.08);
    lowLog_ = low - pad;
    highLog_ = high + pad;
    if (std::floor(highLog_) - std::ceil(lowLog_) < 1.0) {
        lowLog_ = std::floor(lowLog_);
        highLog_ = std::max(std::ceil(highLog_), lowLog_ + 1.0);
    }
}

double LogAxis::Map(double value) const {
    return firstPixel_ + (std::log10(value) - lowLog_) / (highLog_ - lowLog_) * (lastPixel_ - firstPixel_);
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
            const double log = k + std::log10(static_cast<double>(m));
            if (log >= lowLog_ && log <= highLog_)
                ticks.push_back(m * std::pow(10.0, k));
        }
    }
    return ticks;
}

} // namespace viscofit::plot

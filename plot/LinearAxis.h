// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/AxisMarks.h"
#include "plot/FigureOptions.h"

namespace viscofit::plot {

// A linear axis from a range of values to a run of pixels. The range is padded a little
// beyond the data, so that no marker sits on the frame, and then out to whole steps of 1, 2 or
// 5 times a power of ten, about five of them; an empty range becomes −1 to 1.
class LinearAxis {
public:
    LinearAxis(double smallest, double largest, double firstPixel, double lastPixel);

    double Map(double value) const;
    // A labelled tick at every step, with as many decimals as the step needs and the options'
    // decimal separator; where the labels at the options' font size have too little room, at
    // every 2nd, 5th, 10th, ... step, the others being minor ticks.
    AxisMarks Marks(const FigureOptions& options = {}) const;

private:
    static long LabelledStep(double stepPixels, double em);

    double low_;
    double high_;
    double step_;
    double firstPixel_;
    double lastPixel_;
};

} // namespace viscofit::plot

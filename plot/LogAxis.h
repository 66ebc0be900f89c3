// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/AxisMarks.h"
#include "plot/FigureOptions.h"

#include <vector>

namespace viscofit::plot {

// A logarithmic axis from a range of positive values to a run of pixels. The range is padded
// a little beyond the data so that no marker sits on the frame, and widened to the enclosing
// decades when it would otherwise show fewer than two decade ticks.
class LogAxis {
public:
    LogAxis(double smallest, double largest, double firstPixel, double lastPixel);

    double Map(double value) const;
    // The minor ticks and the decades, labelled 10ᵏ, in pixels. Labels stand side by side on
    // an axis across, one above the other on an axis up; where a decade has too little room
    // for its label, only every 2nd, 5th, 10th, 20th, ... decade is labelled, the others
    // becoming minor ticks. The labels' room is that of the options' font size; with
    // LogLabels::TwoAndFive, the ticks at 2 and 5 of each decade are labelled too where the
    // values span less than two decades and every decade is labelled.
    AxisMarks Marks(bool across, const FigureOptions& options = {}) const;

private:
    double MapLog(double log) const;
    // The pixel of mantissa·10^exponent.
    double PowerPixel(double mantissa, double exponent) const;
    double DecadePixels() const;
    // The pixels a label takes along the axis, a label between decades mantissaWidth more.
    double LabelRoom(bool across, double mantissaWidth, double em) const;
    // Decades per label: 1, 2, 5, 10, 20, 50, ...
    int LabelStep(bool across, double em) const;
    bool HasRoomForTwoAndFive(bool across, const FigureOptions& options) const;

    double dataDecades_;
    double lowLog_;
    double highLog_;
    double firstPixel_;
    double lastPixel_;
};

} // namespace viscofit::plot

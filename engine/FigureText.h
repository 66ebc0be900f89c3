// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace viscofit::engine {

// A figure of a fit as a person reads it: six significant digits, plenty to judge a fit by
// (the report and the summary table have all fifteen of the coefficients), with the given
// decimal separator.
std::string FigureText(long double value, char decimalSeparator);
// "-" for a figure the data leave undefined.
std::string FigureTextOrDash(std::optional<long double> value, char decimalSeparator);

} // namespace viscofit::engine

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers in SVG: always '.', whatever the locale, so that the document means the same
// everywhere and its bytes do not depend on the environment. A text a reader reads may take
// another decimal separator.

#include <string>

namespace viscofit::plot {

// A coordinate with two decimals (a hundredth of a pixel), without a trailing ".00".
std::string SvgNumber(double value);
// The shortest text that reads back as value (280, 285.5).
std::string ShortestNumber(double value);
// value with the given number of decimals.
std::string FixedNumber(double value, int decimals);
// text with its decimal point, if any, as separator.
std::string WithDecimalSeparator(std::string text, char separator);

} // namespace viscofit::plot

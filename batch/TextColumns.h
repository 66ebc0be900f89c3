// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers and columns of the blocks of figures that people read.

#include <cstddef>
#include <string>

namespace viscofit::batch {

// Six significant digits, with the given decimal separator: plenty to read.
std::string ShortNumber(long double value, char decimalSeparator);

// text and blanks up to width characters (at least one blank), counted in characters, not bytes.
std::string Padded(std::string text, std::size_t width);

} // namespace viscofit::batch

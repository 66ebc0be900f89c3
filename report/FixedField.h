// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace viscofit::report {

// The value in FormatFixed with precision `width`, right-aligned in `width` characters;
// a longer text is returned whole.
std::string FixedField(std::uint8_t width, std::uint8_t decimals, double value, char decimalSeparator);
// The same field appended to line.
void AppendFixedField(std::string& line, std::uint8_t width, std::uint8_t decimals, double value,
                      char decimalSeparator);

} // namespace viscofit::report

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/NumberText.h"

#include <cstdint>

namespace viscofit::report {

// Room for a line of a few fixed fields, each as long as the text of a number may be.
using FieldLine = CharBuffer<512>;

// The value in FormatFixed with precision `width`, right-aligned in `width` characters (a
// longer text whole), appended to line.
void AppendFixedField(FieldLine& line, std::uint8_t width, std::uint8_t decimals, double value,
                      char decimalSeparator);

} // namespace viscofit::report

// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FixedField.h"

namespace viscofit::report {

// Pads the text from FixedText with blanks on the left and appends both to the line, where
// characters past the buffer's capacity are dropped.
void AppendFixedField(FieldLine& line, std::uint8_t width, std::uint8_t decimals, double value,
                      char decimalSeparator) {
    const NumberText number = FixedText(value, width, decimals, decimalSeparator);
    const std::string_view text = number.View();
    if (text.size() < width)
        line.append(width - text.size(), ' ');
    line += text;
}

} // namespace viscofit::report

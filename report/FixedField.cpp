// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FixedField.h"

#include "report/NumberText.h"

namespace viscofit::report {

void AppendFixedField(std::string& line, std::uint8_t width, std::uint8_t decimals, double value,
                      char decimalSeparator) {
    const NumberText number = FixedText(value, width, decimals, decimalSeparator);
    const std::string_view text = number.View();
    if (text.size() < width)
        line.append(width - text.size(), ' ');
    line += text;
}

std::string FixedField(std::uint8_t width, std::uint8_t decimals, double value, char decimalSeparator) {
    std::string text;
    AppendFixedField(text, width, decimals, value, decimalSeparator);
    return text;
}

} // namespace viscofit::report

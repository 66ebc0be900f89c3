// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FixedField.h"

#include "report/NumberConversions.h"

namespace viscofit::report {

void AppendFixedField(std::string& line, std::uint8_t width, std::uint8_t decimals, double value,
                      char decimalSeparator) {
    const std::string text = FormatFixed(value, width, decimals, decimalSeparator);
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/FixedField.h"

#include "report/NumberConversions.h"

namespace viscofit::report {

std::string FixedField(std::uint8_t width, std::uint8_t decimals, double value, char decimalSeparator) {
    std::string text = FormatFixed(value, width, decimals, decimalSeparator);
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

} // namespace viscofit::report

// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FigureText.h"

#include <algorithm>
#include <charconv>

namespace viscofit::engine {

// to_chars, not printf: a program that has set the C library's locale would get its separator.
std::string FigureText(long double value, char decimalSeparator) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
    std::string shown(text, end);
    std::replace(shown.begin(), shown.end(), '.', decimalSeparator);
    return shown;
}

std::string FigureTextOrDash(std::optional<long double> value, char decimalSeparator) {
    return value ? FigureText(*value, decimalSeparator) : "-";
}

} // namespace viscofit::engine

// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/SvgNumber.h"

#include <charconv>

namespace viscofit::plot {

namespace {

// Formats numbers through std::to_chars, which ignores the locale: without format arguments it
// gives the shortest text that reads back exactly, with them a fixed number of decimals.
template <typename... Format> std::string ToChars(double value, Format... format) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string SvgNumber(double value) {
    // Comparing with 0.0 also catches -0.0 and replaces it with plain zero.
    std::string text = ToChars(value == 0.0 ? 0.0 : value, std::chars_format::fixed, 2);
    if (text.ends_with(".00"))
        text.resize(text.size() - 3);
    // A small negative value such as -0.004 is rounded to -0.00 and trimmed to -0, so the sign is
    // dropped here.
    return text == "-0" ? "0" : text;
}

std::string ShortestNumber(double value) {
    return ToChars(value);
}

std::string FixedNumber(double value, int decimals) {
    return ToChars(value, std::chars_format::fixed, decimals);
}

std::string WithDecimalSeparator(std::string text, char separator) {
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text[point] = separator;
    return text;
}

} // namespace viscofit::plot

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferenceParsing.h"

#include <charconv>
#include <cstdlib>

namespace {

// Reads an integer or a real directly from its text. An integer goes to its 32-bit value in one
// pass. A real takes two: the syntax pass checks the whole text and keeps the sign, the digits and
// a power of ten, and a value pass then hands these to strtold as new text. Text outside the
// grammar gives an empty optional.
bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipSpaces(std::string_view text, std::size_t i) {
    while (i < text.size() && text[i] == ' ')
        ++i;
    return i;
}

long double ReadLongDouble(const std::string& text) {
    return std::strtold(text.c_str(), nullptr);
}

} // namespace

std::optional<std::int32_t> ReferenceInteger(std::string_view text) {
    std::size_t i = SkipSpaces(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    std::string_view rest = text.substr(i);

    int base = 10;
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        base = 16;
        rest.remove_prefix(1);
    } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        rest.remove_prefix(2);
    }
    if (rest.empty())
        return std::nullopt;
    std::uint64_t magnitude = 0;
    // An unsigned from_chars takes no sign, space or prefix of its own, so a second sign as in +-5
    // fails here, and the end check refuses anything after the digits.
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude, base);
    if (error != std::errc() || end != rest.data() + rest.size())
        return std::nullopt;

    // Hexadecimal digits stand for a 32-bit pattern, so $FFFFFFFF is accepted and becomes -1. A
    // decimal has to fit the signed range, which reaches one further below zero.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 2147483648u : 2147483647u;
    if (magnitude > limit)
        return std::nullopt;
    const auto pattern = static_cast<std::uint32_t>(magnitude);
    // Negating as unsigned avoids signed overflow: for -2147483648, 0 - 0x80000000 wraps to
    // 0x80000000, the lowest int32.
    return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
}

std::optional<RealSyntax> ReferenceRealSyntax(std::string_view text, char separator) {
    RealSyntax syntax;
    std::size_t i = SkipSpaces(text, 0);
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        syntax.negative = text[i++] == '-';
    const std::size_t numberStart = i;
    while (i < text.size() && IsDecimalDigit(text[i]))
        syntax.digits += text[i++];
    long fractionDigits = 0;
    if (i < text.size() && text[i] == separator) {
        ++i;
        for (; i < text.size() && IsDecimalDigit(text[i]); ++i, ++fractionDigits)
            syntax.digits += text[i];
    }
    // A lone separator has moved i, so it passes with no digits and later reads as zero.
    if (i == numberStart)
        return std::nullopt;

    long exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            negativeExponent = text[i++] == '-';
        // Reading stops once the exponent has reached 500; a digit after that is left over.
        for (; i < text.size() && IsDecimalDigit(text[i]) && exponent < 500; ++i)
            exponent = exponent * 10 + (text[i] - '0');
        if (negativeExponent)
            exponent = -exponent;
    }
    if (SkipSpaces(text, i) != text.size())
        return std::nullopt;
    // With a point as separator, 12.50e3 gives the digits 1250 and the power 3 - 2 = 1, and 1250e1
    // is 12500 again.
    syntax.lastDigitPower = exponent - fractionDigits;
    return syntax;
}

long double ReferenceRealValue(const RealSyntax& syntax) {
    const std::string digits = syntax.digits.empty() ? "0" : syntax.digits;
    const long double magnitude = ReadLongDouble(digits + "e" + std::to_string(syntax.lastDigitPower));
    return syntax.negative ? -magnitude : magnitude;
}

long double ReferenceDigitsValue(const RealSyntax& syntax) {
    return ReadLongDouble(syntax.digits.empty() ? "0" : syntax.digits);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/NumberConversions.h"

#include <optional>

namespace viscofit::report {

namespace {

// Turns text into a 32-bit signed integer. ParseInteger skips leading blanks and takes one sign,
// ReadMagnitude picks the base from the prefix, and the digit readers return an unsigned magnitude
// or nothing, which ParseInteger reports as a ConversionError. The append limits are tested before
// each digit is added, so the 32-bit accumulator cannot wrap.
constexpr std::uint32_t DecimalAppendLimit = 214748364;
constexpr std::uint32_t MaxPositive = 2147483647;
constexpr std::uint32_t MaxNegative = 2147483648;
constexpr std::uint32_t HexAppendLimit = 0x0FFFFFFF;

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::uint32_t> ReadDecimal(std::string_view digits, bool negative) {
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        // At the limit, 214748364 × 10 + 9 = 2147483649 still fits 32 unsigned bits; the bound for
        // the sign is checked after the loop.
        if (c < '0' || c > '9' || value > DecimalAppendLimit)
            return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value > (negative ? MaxNegative : MaxPositive))
        return std::nullopt;
    return value;
}

// Any eight significant digits are accepted: the pattern is read as two's complement.
std::optional<std::uint32_t> ReadHexadecimal(std::string_view digits) {
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        // 0x0FFFFFFF × 16 + 15 = 0xFFFFFFFF, so leading zeros cost nothing and a ninth significant
        // digit is refused.
        if (digit < 0 || value > HexAppendLimit)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// A prefix with nothing after it leaves no digits and is refused, while "0" alone is read as
// decimal.
std::optional<std::uint32_t> ReadMagnitude(std::string_view text, bool negative) {
    if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X'))
        return ReadHexadecimal(text.substr(1));
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return ReadHexadecimal(text.substr(2));
    return ReadDecimal(text, negative);
}

} // namespace

std::int32_t ParseInteger(std::string_view text) {
    std::string_view rest = text;
    // Blanks are skipped only here: one after the sign or the digits makes the text fail.
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    const std::optional<std::uint32_t> magnitude = ReadMagnitude(rest, negative);
    if (!magnitude)
        throw ConversionError("'" + std::string(text) + "' は整数ではありません");
    // Modulo 2^32, so that "-$80000000" and "-2147483648" both give the smallest value.
    const std::uint32_t pattern = negative ? 0u - *magnitude : *magnitude;
    return static_cast<std::int32_t>(pattern);
}

} // namespace viscofit::report

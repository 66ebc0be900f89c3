// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Second readings of the two input grammars, written apart from the conversions they check:
// the syntax by hand, the integer with std::from_chars and the real's value with the C
// library's correctly rounded strtold.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::optional<std::int32_t> ReferenceInteger(std::string_view text);

// A text that the real grammar accepts, as sign, digits and the power of ten of the last digit.
struct RealSyntax {
    bool negative = false;
    // The digits before and after the separator together, leading zeros included.
    std::string digits;
    // The exponent minus the number of fraction digits.
    long lastDigitPower = 0;
};

std::optional<RealSyntax> ReferenceRealSyntax(std::string_view text, char separator);

// The exact value of the digits times 10^lastDigitPower, rounded once to the extended format.
long double ReferenceRealValue(const RealSyntax& syntax);

// The digits alone as an integer, rounded once: what the accumulator approaches.
long double ReferenceDigitsValue(const RealSyntax& syntax);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A number text as the formats write it, taken apart: ['-'] digits [separator digits]
// ['E' ['-'] digits]. Nothing else may appear in it.

#include <optional>
#include <string>
#include <string_view>

struct PrintedNumber {
    bool negative = false;
    std::string integerDigits;
    bool hasSeparator = false;
    std::string fractionDigits;
    bool scientific = false;
    bool exponentNegative = false;
    std::string exponentDigits;

    // The written exponent, 0 without one.
    long Exponent() const;
    // Integer and fraction digits together.
    std::string Digits() const { return integerDigits + fractionDigits; }
    bool IsZero() const { return Digits().find_first_not_of('0') == std::string::npos; }
    // The power of ten of the last digit written.
    long LastDigitPower() const { return Exponent() - static_cast<long>(fractionDigits.size()); }
    // The power of ten of the first digit that is not zero; the text is not zero.
    long FirstSignificantPower() const;
    std::size_t SignificantDigitCount() const;
};

std::optional<PrintedNumber> ReadPrintedNumber(std::string_view text, char separator);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintedNumber.h"

namespace {

// Moves i past the digits taken. An empty result leaves i where it was, and the caller decides
// whether that is an error.
std::string TakeDigits(std::string_view text, std::size_t& i) {
    std::string digits;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        digits += text[i++];
    return digits;
}

} // namespace

// Cannot overflow for a number from ReadPrintedNumber, which allows at most four exponent digits.
long PrintedNumber::Exponent() const {
    long exponent = 0;
    for (const char digit : exponentDigits)
        exponent = exponent * 10 + (digit - '0');
    return exponentNegative ? -exponent : exponent;
}

// For 0.0123 the digits are 00123, the last at power -4 and the first nonzero at index 2, so the
// result is -4 + (5 - 1 - 2) = -2.
long PrintedNumber::FirstSignificantPower() const {
    const std::string digits = Digits();
    const std::size_t first = digits.find_first_not_of('0');
    return LastDigitPower() + static_cast<long>(digits.size() - 1 - first);
}

// Drops leading zeros but counts trailing ones: 12.30 has four.
std::size_t PrintedNumber::SignificantDigitCount() const {
    const std::string digits = Digits();
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? 0 : digits.size() - first;
}

// Checks only the order of the parts. A separator without digits after it passes, with
// fractionDigits empty, and is left to the caller.
std::optional<PrintedNumber> ReadPrintedNumber(std::string_view text, char separator) {
    PrintedNumber number;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        number.negative = true;
        ++i;
    }
    number.integerDigits = TakeDigits(text, i);
    if (number.integerDigits.empty())
        return std::nullopt;
    if (i < text.size() && text[i] == separator) {
        number.hasSeparator = true;
        ++i;
        number.fractionDigits = TakeDigits(text, i);
    }
    if (i < text.size() && text[i] == 'E') {
        number.scientific = true;
        ++i;
        if (i < text.size() && text[i] == '-') {
            number.exponentNegative = true;
            ++i;
        }
        number.exponentDigits = TakeDigits(text, i);
        // Three digits reach every binary64 exponent; more would be a fault of their own.
        if (number.exponentDigits.empty() || number.exponentDigits.size() > 4)
            return std::nullopt;
    }
    // Anything left over, such as a second separator or a blank, refuses the whole text.
    if (i != text.size())
        return std::nullopt;
    return number;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The only conversions between numbers and text: which texts are accepted as numbers and
// every character of a number in the report. All rounding is done in the x87 extended
// format, in the order the algorithms need for the last digit; nothing here uses the C
// library's own conversions. The real conversions take the decimal separator as an argument;
// there is no thousands separator.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace viscofit::report {

class ConversionError : public std::exception {
public:
    explicit ConversionError(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Text to a 32-bit signed integer (decimal, or hexadecimal after '$', 'x', 'X', "0x", "0X").
std::int32_t ParseInteger(std::string_view text);

// Text to a real in the extended format. Runs with every exception masked and leaves the
// status flags clear; the caller's store into a double is where an overflow shows.
long double ParseReal(std::string_view text, char decimalSeparator);
// The same, with nothing for a text that ParseReal refuses: for asking whether a text is a
// number where most are not.
std::optional<long double> ParseRealIfNumber(std::string_view text, char decimalSeparator);
// A double with the given precision (2..18) and number of decimals.
std::string FormatFixed(double value, int precision, int decimals, char decimalSeparator);

// A double with 15 significant digits, scientific from 1E15 up and below 0.0001.
std::string FormatGeneral(double value, char decimalSeparator);

} // namespace viscofit::report

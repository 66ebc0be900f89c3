// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The decimal record from which FormatFixed and FormatGeneral lay out their text: the value
// is 0.d1d2…dn × 10^Exponent, so Exponent counts the digits before the point of a value of
// 1 and above. No digits means zero.

#include <array>
#include <cstdint>
#include <string_view>

namespace viscofit::report {

struct DecimalForm {
    static constexpr int MaxDigits = 18;
    static constexpr std::int16_t InfinityExponent = 32767;
    static constexpr std::int16_t NanExponent = -32768;

    std::int16_t Exponent = 0;
    bool Negative = false;
    // The digits, most significant first, never with trailing zeros.
    std::array<char, MaxDigits> Digits{};
    std::uint8_t DigitCount = 0;

    std::string_view DigitText() const { return {Digits.data(), DigitCount}; }
};

// A limit on decimals that never cuts: the value keeps `precision` significant digits.
inline constexpr int AnyNumberOfDecimals = 9999;

// The digits of `value` cut to `precision` (at most 18) significant digits and to `decimals`
// digits after the point, rounded half away from zero on its 18-digit decimal string.
// A value that rounds to zero has no digits and is never negative.
DecimalForm ToDecimalForm(long double value, int precision, int decimals);
// The same for a double, without storing it as an extended value.
DecimalForm ToDecimalForm(double value, int precision, int decimals);

} // namespace viscofit::report

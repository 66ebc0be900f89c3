// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/DecimalForm.h"

#include "base/ExtendedBits.h"
#include "report/PowerOfTen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace viscofit::report {

using namespace viscofit::base;

namespace {

constexpr int ExponentBias = 16383;
constexpr std::uint64_t TenToThe17 = 100'000'000'000'000'000;
constexpr std::uint64_t TenToThe18 = 1'000'000'000'000'000'000;

// e such that |value| lies in [2^e, 2^(e+1)); value is finite and not zero.
int BinaryExponent(const ExtendedBits& bits) {
    const int biased = bits.signAndExponent & ExtendedBits::ExponentMask;
    if (biased == 0) // denormal: the leading bit sits lower in the significand
        return 1 - ExponentBias - std::countl_zero(bits.significand);
    return biased - ExponentBias;
}

// The integer nearest a scaled value, ties to even as frndint gives it under the rounding mode
// in force (to nearest). fistp rounds the value in its register, where reading the bits of a
// stored extended value would wait for the store. Scaled values stay below 2.4 × 10^18, well
// inside the signed integers fistp writes: the exponent estimate is at most one digit short,
// and then by less than 0.08 of a digit.
std::uint64_t RoundToUnsigned(long double value) {
    std::int64_t integer;
    asm("fistpll %0" : "=m"(integer) : "t"(value) : "st");
    return static_cast<std::uint64_t>(integer);
}

// n / 10 rounded as frndint rounds n / 10.0L. The quotient is below 2^61, so the
// extended format keeps at least three bits of its fraction, and no tenth but five tenths
// rounds onto or across one half: only a remainder of 5 is a tie, which goes to even.
std::uint64_t TenthRoundedToEven(std::uint64_t n) {
    const std::uint64_t quotient = n / 10;
    const std::uint64_t remainder = n % 10;
    const bool up = remainder > 5 || (remainder == 5 && quotient % 2 == 1);
    return up ? quotient + 1 : quotient;
}

// "00" to "99", so that the digits come two to a division.
constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// 10^0 to 10^18.
constexpr std::array<std::uint64_t, 19> PowersOfTen = [] {
    std::array<std::uint64_t, 19> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// The last `count` digits of n, leading zeros included.
void WriteDigits(std::uint64_t n, char* digits, int count) {
    while (count >= 2) {
        count -= 2;
        std::memcpy(digits + count, &DigitPairs[2 * (n % 100)], 2);
        n /= 100;
    }
    if (count == 1)
        digits[0] = static_cast<char>('0' + n % 10);
}

// The first `keep` of the 18 digits of `integer`, rounded half up on the digit after them, with
// no trailing zeros; zero digits when they are all zero. A carry through nines that makes the
// leading digit ten gives the single digit 1 and one more in the exponent.
void KeepDigits(DecimalForm& form, std::uint64_t integer, int keep) {
    std::uint64_t head = integer;
    if (keep < DecimalForm::MaxDigits) {
        const std::uint64_t unit = PowersOfTen[static_cast<std::size_t>(DecimalForm::MaxDigits - keep)];
        head = integer / unit;
        if (integer - head * unit >= unit / 2 && ++head == PowersOfTen[static_cast<std::size_t>(keep)]) {
            form.Digits[0] = '1';
            form.DigitCount = 1;
            ++form.Exponent;
            return;
        }
    }
    int count = keep;
    while (count > 0 && head % 10 == 0) {
        head /= 10;
        --count;
    }
    WriteDigits(head, form.Digits.data(), count);
    form.DigitCount = static_cast<std::uint8_t>(count);
}

// The form of a value given both as its bits and as its magnitude: a double magnitude comes in a
// register, where an extended one would be passed through memory.
template <typename Real>
DecimalForm DecimalFormOf(const ExtendedBits& bits, Real magnitude, int precision, int decimals) {
    DecimalForm form;
    const bool negative = (bits.signAndExponent & ExtendedBits::SignBit) != 0;
    if ((bits.signAndExponent & ExtendedBits::ExponentMask) == ExtendedBits::SpecialExponent) {
        if (bits.significand << 1 != 0) {
            form.Exponent = DecimalForm::NanExponent;
        } else {
            form.Exponent = DecimalForm::InfinityExponent;
            form.Negative = negative;
        }
        return form;
    }
    if (bits.significand == 0)
        return form;

    // log10(2) ≈ 19728 / 65536: the estimate is the digit count or one less, except just above
    // a few negative powers of two that lie close below a power of ten (2^-681 and 2^-877 for
    // a double), where it is one more and the integer would start with a zero.
    int exponent = ((BinaryExponent(bits) * 19728) >> 16) + 1;
    const long double extended = magnitude;
    std::uint64_t integer = RoundToUnsigned(ScaleByPowerOfTen(extended, 18 - exponent));
    if (integer < TenToThe17) {
        --exponent;
        integer = RoundToUnsigned(ScaleByPowerOfTen(extended, 18 - exponent));
    }
    if (integer >= TenToThe18) {
        integer = TenthRoundedToEven(integer);
        ++exponent;
    }
    int keep = exponent + decimals;
    if (keep < 0)
        return form;
    keep = std::min({keep, precision, DecimalForm::MaxDigits});
    form.Exponent = static_cast<std::int16_t>(exponent);
    KeepDigits(form, integer, keep);
    if (form.DigitCount == 0)
        return form;
    form.Negative = negative;
    return form;
}

} // namespace

DecimalForm ToDecimalForm(long double value, int precision, int decimals) {
    const ExtendedBits bits = BitsOf(value);
    const bool negative = (bits.signAndExponent & ExtendedBits::SignBit) != 0;
    return DecimalFormOf(bits, negative ? -value : value, precision, decimals);
}

DecimalForm ToDecimalForm(double value, int precision, int decimals) {
    return DecimalFormOf(ExtendedBitsOf(value), std::fabs(value), precision, decimals);
}

} // namespace viscofit::report

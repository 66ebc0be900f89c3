// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The first 18 decimal digits of a finite, non-zero value as one integer, and the helpers that
// cut and write them: what the decimal record and the fast fixed text are both made from.
// Inline, so that a double's magnitude stays in a register.

#include "base/ExtendedBits.h"
#include "report/PowerOfTen.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace viscofit::report {

namespace digits {

inline constexpr int Count = 18;

// 10^0 to 10^19.
inline constexpr std::array<std::uint64_t, 20> PowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// "00" to "99", so that the digits come two to a division.
inline constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// e such that |value| lies in [2^e, 2^(e+1)); value is finite and not zero.
inline int BinaryExponent(const base::ExtendedBits& bits) {
    constexpr int ExponentBias = 16383;
    const int biased = bits.signAndExponent & base::ExtendedBits::ExponentMask;
    if (biased == 0) // denormal: the leading bit sits lower in the significand
        return 1 - ExponentBias - std::countl_zero(bits.significand);
    return biased - ExponentBias;
}

// The integer nearest a scaled value, ties to even as frndint gives it under the rounding mode
// in force (to nearest). fistp rounds the value in its register, where reading the bits of a
// stored extended value would wait for the store. Scaled values stay below 2.4 × 10^18, well
// inside the signed integers fistp writes: the exponent estimate is at most one digit short,
// and then by less than 0.08 of a digit.
inline std::uint64_t RoundToUnsigned(long double value) {
    std::int64_t integer;
    asm("fistpll %0" : "=m"(integer) : "t"(value) : "st");
    return static_cast<std::uint64_t>(integer);
}

// n / 10 rounded as frndint rounds n / 10.0L. The quotient is below 2^61, so the
// extended format keeps at least three bits of its fraction, and no tenth but five tenths
// rounds onto or across one half: only a remainder of 5 is a tie, which goes to even.
inline std::uint64_t TenthRoundedToEven(std::uint64_t n) {
    const std::uint64_t quotient = n / 10;
    const std::uint64_t remainder = n % 10;
    const bool up = remainder > 5 || (remainder == 5 && quotient % 2 == 1);
    return up ? quotient + 1 : quotient;
}

// The last `count` digits of n, leading zeros included.
inline void WriteDigits(std::uint64_t n, char* text, int count) {
    while (count >= 2) {
        count -= 2;
        std::memcpy(text + count, &DigitPairs[static_cast<std::size_t>(2 * (n % 100))], 2);
        n /= 100;
    }
    if (count == 1)
        text[0] = static_cast<char>('0' + n % 10);
}

} // namespace digits

// The value is Integer × 10^(Exponent − 18), Integer in [10^17, 10^18).
struct LeadingDigits {
    std::uint64_t Integer;
    int Exponent;
};

// The leading digits of a finite, non-zero value given both as its bits and as its magnitude: a
// double magnitude comes in a register, where an extended one would be passed through memory.
template <typename Real> LeadingDigits LeadingDigitsOf(const base::ExtendedBits& bits, Real magnitude) {
    constexpr std::uint64_t TenToThe17 = digits::PowersOfTen[17];
    constexpr std::uint64_t TenToThe18 = digits::PowersOfTen[18];
    // log10(2) ≈ 19728 / 65536: the estimate is the digit count or one less, except just above
    // a few negative powers of two that lie close below a power of ten (2^-681 and 2^-877 for
    // a double), where it is one more and the integer would start with a zero.
    int exponent = ((digits::BinaryExponent(bits) * 19728) >> 16) + 1;
    const long double extended = magnitude;
    std::uint64_t integer = digits::RoundToUnsigned(ScaleByPowerOfTen(extended, digits::Count - exponent));
    if (integer < TenToThe17) {
        --exponent;
        integer = digits::RoundToUnsigned(ScaleByPowerOfTen(extended, digits::Count - exponent));
    }
    if (integer >= TenToThe18) {
        integer = digits::TenthRoundedToEven(integer);
        ++exponent;
    }
    return {integer, exponent};
}

// The first `keep` (0 to 18) of the 18 digits of `integer` as an integer, rounded half up on
// the digit after them: 10^keep where the carry runs through nines.
inline std::uint64_t KeptDigits(std::uint64_t integer, int keep) {
    if (keep >= digits::Count)
        return integer;
    const std::uint64_t unit = digits::PowersOfTen[static_cast<std::size_t>(digits::Count - keep)];
    const std::uint64_t head = integer / unit;
    return integer - head * unit >= unit / 2 ? head + 1 : head;
}

} // namespace viscofit::report

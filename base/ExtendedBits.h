// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace viscofit::base {

// The 80 bits of an extended value: the significand with its explicit leading bit, and the
// sign above the 15-bit exponent (bias 16383).
struct ExtendedBits {
    static constexpr std::uint16_t SignBit = 0x8000;
    static constexpr std::uint16_t ExponentMask = 0x7FFF;
    // The biased exponent of infinities and NaNs.
    static constexpr std::uint16_t SpecialExponent = ExponentMask;

    std::uint16_t signAndExponent;
    std::uint64_t significand;

    bool operator==(const ExtendedBits&) const = default;
};

inline ExtendedBits BitsOf(long double value) {
    ExtendedBits bits{};
    std::memcpy(&bits.significand, &value, sizeof bits.significand);
    std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&value) + 8,
                sizeof bits.signAndExponent);
    return bits;
}

// The bits of a double widened to the extended format, as BitsOf(static_cast<long double>(value))
// gives them (a signalling NaN comes out quiet), worked out from the double's own bits: an
// extended value stored and read back in parts waits for the store.
inline ExtendedBits ExtendedBitsOf(double value) {
    constexpr int DoubleBias = 1023;
    constexpr int ExtendedBias = 16383;
    constexpr int FractionBits = 52;
    constexpr std::uint64_t FractionMask = (std::uint64_t{1} << FractionBits) - 1;
    constexpr std::uint64_t LeadingBit = std::uint64_t{1} << 63;
    constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;

    const auto raw = std::bit_cast<std::uint64_t>(value);
    const auto sign = static_cast<std::uint16_t>((raw >> 63) != 0 ? ExtendedBits::SignBit : 0);
    const int biased = static_cast<int>((raw >> FractionBits) & 0x7FF);
    const std::uint64_t fraction = raw & FractionMask;
    if (biased == 0x7FF) {
        const std::uint64_t significand = LeadingBit | (fraction << 11) | (fraction != 0 ? QuietBit : 0);
        return {static_cast<std::uint16_t>(sign | ExtendedBits::SpecialExponent), significand};
    }
    if (biased == 0) {
        if (fraction == 0)
            return {sign, 0};
        // A subnormal double is a normal extended value: its leading bit moves to the top.
        const int leading = 63 - std::countl_zero(fraction);
        const int exponent = leading - (DoubleBias + FractionBits - 1) + ExtendedBias;
        return {static_cast<std::uint16_t>(sign | exponent), fraction << (63 - leading)};
    }
    const int exponent = biased - DoubleBias + ExtendedBias;
    return {static_cast<std::uint16_t>(sign | exponent), LeadingBit | (fraction << 11)};
}

} // namespace viscofit::base

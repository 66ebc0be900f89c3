// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

} // namespace viscofit::base

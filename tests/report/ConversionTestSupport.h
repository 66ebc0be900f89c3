// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the number conversion tests: extended values compared bit for bit.

#include "base/ExtendedBits.h"

#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const viscofit::base::ExtendedBits& bits) {
    const auto flags = out.flags();
    out << std::hex << std::uppercase << "0x" << bits.signAndExponent << ":0x" << bits.significand;
    out.flags(flags);
    return out;
}

// Keeps the compiler from folding an expression at build time, where no flag would be raised.
inline long double Opaque(long double value) {
    volatile long double held = value;
    return held;
}

#pragma once
// Shared by the number conversion tests: extended values compared bit for bit.

#include <cstdint>
#include <cstring>
#include <ostream>

struct ExtendedBits {
    std::uint16_t signAndExponent;
    std::uint64_t significand;

    bool operator==(const ExtendedBits&) const = default;
};

inline ExtendedBits BitsOf(long double value) {
    ExtendedBits bits{};
    std::memcpy(&bits.significand, &value, sizeof bits.significand);
    std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&value) + 8, sizeof bits.signAndExponent);
    return bits;
}

inline long double FromBits(ExtendedBits bits) {
    long double value = 0;
    std::memcpy(&value, &bits.significand, sizeof bits.significand);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &bits.signAndExponent, sizeof bits.signAndExponent);
    return value;
}

inline std::ostream& operator<<(std::ostream& out, const ExtendedBits& bits) {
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

inline std::uint16_t X87ControlWord() {
    std::uint16_t control;
    asm volatile("fnstcw %0" : "=m"(control));
    return control;
}

inline void SetX87ControlWord(std::uint16_t control) { asm volatile("fldcw %0" : : "m"(control)); }

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The x87 control word: its fields by name, the program's word, and reading and loading it.

#include <cstdint>

namespace viscofit::base {

namespace X87Control {
// A set mask bit keeps the exception from trapping: it only sets its status flag.
inline constexpr std::uint16_t InvalidOperationMask = 0x0001;
inline constexpr std::uint16_t DenormalOperandMask = 0x0002;
inline constexpr std::uint16_t DivisionByZeroMask = 0x0004;
inline constexpr std::uint16_t OverflowMask = 0x0008;
inline constexpr std::uint16_t UnderflowMask = 0x0010;
inline constexpr std::uint16_t InexactMask = 0x0020;
inline constexpr std::uint16_t EveryExceptionMask = 0x003F;
// Reserved: the processor reads it back as set, whatever was loaded.
inline constexpr std::uint16_t ReservedBit = 0x0040;
// The significand that results are rounded to.
inline constexpr std::uint16_t Precision53Bits = 0x0200;
inline constexpr std::uint16_t Precision64Bits = 0x0300;
// Rounding to nearest, ties to even, is no bit set.
inline constexpr std::uint16_t RoundTowardZero = 0x0C00;
// Without effect on an x86-64 processor, which always treats infinities as signed.
inline constexpr std::uint16_t InfinityControl = 0x1000;
} // namespace X87Control

// The word of the run: 64-bit significand, round to nearest (ties to even), every exception
// masked, as the processor reads it back.
inline constexpr std::uint16_t X87MaskedControlWord =
    X87Control::Precision64Bits | X87Control::ReservedBit | X87Control::EveryExceptionMask;
static_assert(X87MaskedControlWord == 0x037F);

inline std::uint16_t X87ControlWord() {
    std::uint16_t control;
    asm volatile("fnstcw %0" : "=m"(control));
    return control;
}

inline void SetX87ControlWord(std::uint16_t control) {
    asm volatile("fldcw %0" : : "m"(control));
}

} // namespace viscofit::base

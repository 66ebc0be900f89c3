// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/FloatingPoint.h"

const char* FloatingPointError::what() const noexcept {
    switch (fault_) {
    case FpFault::InvalidOperation:
        return "無効な浮動小数点演算";
    case FpFault::DivisionByZero:
        return "浮動小数点数による 0 除算";
    case FpFault::Overflow:
        return "浮動小数点オーバーフロー";
    }
    return "浮動小数点演算エラー";
}

void ResetFpEnvironment() {
    const std::uint16_t control = 0x037F;
    const std::uint32_t mxcsr = 0x1F80;
    asm volatile("fninit\n\tfldcw %0\n\tldmxcsr %1" : : "m"(control), "m"(mxcsr));
}

std::optional<FpFault> PendingFpFault() {
    const std::uint32_t bits = PendingFpFaultBits();
    if (bits & 0x01u)
        return FpFault::InvalidOperation;
    if (bits & 0x04u)
        return FpFault::DivisionByZero;
    if (bits & 0x08u)
        return FpFault::Overflow;
    return std::nullopt;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/FloatingPoint.h"

namespace viscofit::base {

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
    asm volatile("fninit\n\tfldcw %0\n\tldmxcsr %1" : : "m"(X87MaskedControlWord), "m"(SseMaskedControlWord));
}

std::optional<FpFault> PendingFpFault() {
    const std::uint32_t bits = PendingFpFaultBits();
    if (bits & InvalidOperationFlag)
        return FpFault::InvalidOperation;
    if (bits & DivisionByZeroFlag)
        return FpFault::DivisionByZero;
    if (bits & OverflowFlag)
        return FpFault::Overflow;
    return std::nullopt;
}

} // namespace viscofit::base

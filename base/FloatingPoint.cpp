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
    // FNINIT comes first because it resets the control word, which FLDCW then replaces; it also
    // empties the x87 register stack, so no live value may remain there.
    asm volatile("fninit\n\tfldcw %0\n\tldmxcsr %1" : : "m"(X87MaskedControlWord), "m"(SseMaskedControlWord));
}

// Zero bits come out as Overflow, so a caller tests for a set fault first, as RaisePendingFpFault
// does.
FpFault FpFaultOf(std::uint32_t faultBits) {
    if (faultBits & InvalidOperationFlag)
        return FpFault::InvalidOperation;
    if (faultBits & DivisionByZeroFlag)
        return FpFault::DivisionByZero;
    return FpFault::Overflow;
}

} // namespace viscofit::base

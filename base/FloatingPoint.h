// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fit runs with every floating-point exception masked, in the x87 extended format.
// Faults are read from the sticky status flags (x87 and SSE) where a value is stored into
// an 8-byte double: StoreDouble() throws FloatingPointError before the destination is
// assigned, so a fault leaves the destination as it was, as a processor trap would.

#include <cstdint>
#include <exception>
#include <optional>

enum class FpFault { InvalidOperation, DivisionByZero, Overflow };

class FloatingPointError : public std::exception {
public:
    explicit FloatingPointError(FpFault fault) : fault_(fault) {}
    FpFault fault() const noexcept { return fault_; }
    // The platform's message for the fault.
    const char* what() const noexcept override;

private:
    FpFault fault_;
};

// x87: 64-bit significand, round to nearest (ties to even), every exception masked; SSE likewise.
// Clears the status flags.
void ResetFpEnvironment();

inline void ClearFpStatus() {
    std::uint32_t mxcsr;
    asm volatile("fnclex\n\tstmxcsr %0" : "=m"(mxcsr));
    mxcsr &= ~0x3Fu;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

// The invalid-operation, division-by-zero and overflow flags of both units.
inline std::uint32_t PendingFpFaultBits() {
    std::uint16_t status;
    std::uint32_t mxcsr;
    asm volatile("fnstsw %0\n\tstmxcsr %1" : "=m"(status), "=m"(mxcsr));
    return (status | mxcsr) & 0x0Du;
}

std::optional<FpFault> PendingFpFault();

// Throws FloatingPointError (and clears the flags) when a fault is pending.
inline void RaisePendingFpFault() {
    if (PendingFpFaultBits() != 0) {
        [[maybe_unused]] auto fault = PendingFpFault();
        ClearFpStatus();
        throw FloatingPointError(*fault);
    }
}

// Rounds an extended value to an 8-byte double, as a store does, and raises a pending fault.
inline double StoreDouble(long double value) {
    double stored;
    asm volatile("fstpl %0" : "=m"(stored) : "t"(value) : "st");
    RaisePendingFpFault();
    return stored;
}

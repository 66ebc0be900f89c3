// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fit runs with every floating-point exception masked, in the x87 extended format.
// Faults are read from the sticky status flags (x87 and SSE) where a value is stored into
// an 8-byte double: StoreDouble() throws FloatingPointError before the destination is
// assigned, so a fault leaves the destination as it was, as a processor trap would.

#include "base/X87ControlWord.h"

#include <cstdint>
#include <exception>

namespace viscofit::base {

enum class FpFault { InvalidOperation, DivisionByZero, Overflow };

// MXCSR of the run: round to nearest, every exception masked, flags clear.
inline constexpr std::uint32_t SseMaskedControlWord = 0x1F80;

// Exception flags: the same bits in the x87 status word and in MXCSR.
inline constexpr std::uint32_t InvalidOperationFlag = 0x01;
inline constexpr std::uint32_t DivisionByZeroFlag = 0x04;
inline constexpr std::uint32_t OverflowFlag = 0x08;
inline constexpr std::uint32_t AllExceptionFlags = 0x3F;
// The flags that are faults; denormal operands, underflow and inexact results pass.
inline constexpr std::uint32_t FaultFlags = InvalidOperationFlag | DivisionByZeroFlag | OverflowFlag;

class FloatingPointError : public std::exception {
public:
    explicit FloatingPointError(FpFault fault) : fault_(fault) {}
    FpFault fault() const noexcept { return fault_; }
    // The fault's message, in Japanese like the program's other error texts.
    const char* what() const noexcept override;

private:
    FpFault fault_;
};

// x87: 64-bit significand, round to nearest (ties to even), every exception masked; SSE likewise.
// Clears the status flags.
void ResetFpEnvironment();

// The x87 status bits FNCLEX clears: the exception flags, stack fault, error summary and busy.
inline constexpr std::uint16_t X87ClearedStatusBits = 0x80FF;

inline std::uint16_t X87StatusWord() {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status));
    return status;
}

// FNCLEX and LDMXCSR take many times as long as reading the flags, and most calls find none
// set: each runs only when there is a flag to clear. statusWord is the status as read after
// the last x87 operation.
inline void ClearX87Status(std::uint16_t statusWord) {
    if ((statusWord & X87ClearedStatusBits) != 0)
        asm volatile("fnclex");
}

inline void ClearX87Status() {
    ClearX87Status(X87StatusWord());
}

// The x87 status bits that a fault check or a waiting instruction acts on: invalid operation,
// division by zero, overflow, stack fault, and the error summary of an unmasked exception.
inline constexpr std::uint16_t X87FaultStatusBits = 0x80CD;

// Clears the x87 flags where one of those is set: inexact, underflow and denormal flags alone stay.
inline void ClearX87Faults() {
    if ((X87StatusWord() & X87FaultStatusBits) != 0)
        asm volatile("fnclex");
}

inline void ClearSseStatus() {
    std::uint32_t mxcsr;
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    if ((mxcsr & AllExceptionFlags) == 0)
        return;
    mxcsr &= ~AllExceptionFlags;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

inline void ClearFpStatus() {
    ClearX87Status();
    ClearSseStatus();
}

// The invalid-operation, division-by-zero and overflow flags of both units.
inline std::uint32_t PendingFpFaultBits() {
    std::uint16_t status;
    std::uint32_t mxcsr;
    asm volatile("fnstsw %0\n\tstmxcsr %1" : "=m"(status), "=m"(mxcsr));
    return (status | mxcsr) & FaultFlags;
}

// The fault that set flags stand for: invalid operation before division by zero before overflow.
FpFault FpFaultOf(std::uint32_t faultBits);

// Throws FloatingPointError (and clears the flags) when a fault is pending.
inline void RaisePendingFpFault() {
    if (const std::uint32_t bits = PendingFpFaultBits(); bits != 0) {
        ClearFpStatus();
        throw FloatingPointError(FpFaultOf(bits));
    }
}

// Whether a fault has been flagged since the flags were last cleared, as unchecked stores leave
// it for one look after many. Every store before it has been made.
inline bool FpFaultFlagged() {
    // The unchecked stores are not volatile: the barrier keeps them ahead of the read.
    asm volatile("" : : : "memory");
    return PendingFpFaultBits() != 0;
}

// Rounds an extended value to an 8-byte double, as a store does, and raises a pending fault.
inline double StoreDouble(long double value) {
    double stored;
    asm volatile("fstpl %0" : "=m"(stored) : "t"(value) : "st");
    RaisePendingFpFault();
    return stored;
}

// The two stores as a step of a computation makes them: into the destination itself. Unchecked,
// the value goes there at once, not through a copy on the stack that a chain of stores and
// reloads of one value would wait on; checked, the destination keeps its value on a fault.
inline void StoreDoubleUncheckedInto(double& destination, long double value) {
    asm("fstpl %0" : "=m"(destination) : "t"(value) : "st");
}

inline void StoreDoubleInto(double& destination, long double value) {
    destination = StoreDouble(value);
}

} // namespace viscofit::base

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets share: a failed property stops the run with a message, so that
// libFuzzer keeps the input as a crash, and the raw floating-point state is read directly.

#include "base/FloatingPoint.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

[[noreturn]] inline void FuzzFailure(const char* property, std::string_view detail) {
    std::fprintf(stderr, "\nproperty violated: %s\n  %.*s\n", property, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

inline void FuzzCheck(bool holds, const char* property, std::string_view detail = {}) {
    if (!holds)
        FuzzFailure(property, detail);
}

// The six exception flags of the x87 status word and of MXCSR (invalid, denormal, division
// by zero, overflow, underflow, inexact), x87 in the low byte and SSE in the next.
inline std::uint32_t RaisedFpFlags() {
    std::uint16_t status;
    std::uint32_t mxcsr;
    asm volatile("fnstsw %0\n\tstmxcsr %1" : "=m"(status), "=m"(mxcsr));
    return (status & viscofit::base::AllExceptionFlags) | (mxcsr & viscofit::base::AllExceptionFlags) << 8;
}

// The x87 tag word: 0xFFFF when every register of the stack is empty.
[[gnu::noinline]] inline std::uint16_t X87TagWord() {
    struct {
        std::uint16_t control, unused1, status, unused2, tag, rest[9];
    } environment;
    asm volatile("fnstenv %0\n\tfldenv %0" : "=m"(environment) : : "memory");
    return environment.tag;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// x × 10^n in the extended format: at most three roundings, by 10^(n mod 32), then by
// 10^(32·((n div 32) mod 16)) and then by 10^(512·(n div 512)); a negative n divides by the
// same factors in the same order. Each factor is the extended value nearest to its power
// of ten. From |n| = 5120 on the result is +infinity (n > 0) or 0 (n < 0) whatever x is.
// Inline, so that x stays in a register: an extended value passed through memory costs more
// than the scaling.

#include <limits>

namespace viscofit::report {

namespace powers {

inline constexpr int ScaleLimit = 5120;

// The compiler rounds these literals correctly to the 64-bit significand; 1e0 to 1e27 are exact.
inline constexpr long double Small[32] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L,
};

// Index k holds 10^(32·k); index 0 is unused.
inline constexpr long double Of32[16] = {
    1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L,
    1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L,
};

// Index k holds 10^(512·k); index 0 is unused.
inline constexpr long double Of512[10] = {
    1e0L, 1e512L, 1e1024L, 1e1536L, 1e2048L, 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L,
};

} // namespace powers

inline long double ScaleByPowerOfTen(long double x, int n) {
    if (n == 0)
        return x;
    if (n > 0) {
        if (n >= powers::ScaleLimit)
            return std::numeric_limits<long double>::infinity();
        x = x * powers::Small[n % 32];
        if (n >= 32 && (n / 32) % 16 != 0)
            x = x * powers::Of32[(n / 32) % 16];
        if (n >= 512)
            x = x * powers::Of512[n / 512];
        return x;
    }
    if (n <= -powers::ScaleLimit)
        return 0.0L;
    const int m = -n;
    x = x / powers::Small[m % 32];
    if (m >= 32 && (m / 32) % 16 != 0)
        x = x / powers::Of32[(m / 32) % 16];
    if (m >= 512)
        x = x / powers::Of512[m / 512];
    return x;
}

} // namespace viscofit::report

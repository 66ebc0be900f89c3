// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// x × 10^n in the extended format: at most three roundings, by 10^(n mod 32), then by
// 10^(32·((n div 32) mod 16)) and then by 10^(512·(n div 512)); a negative n divides by the
// same factors in the same order. Each factor is the extended value nearest to its power
// of ten. From |n| = 5120 on the result is +infinity (n > 0) or 0 (n < 0) whatever x is.

namespace viscofit::report {

long double ScaleByPowerOfTen(long double x, int n);

} // namespace viscofit::report

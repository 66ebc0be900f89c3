// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Elementary functions evaluated by the x87 unit in the 80-bit extended format. The reference
// results depend on exactly these instruction sequences, so they are not left to the C library.
// Each sequence pushes temporaries onto the x87 register stack; its clobbers keep that many
// registers free, or a caller with many values live on the stack would overflow it (NaN).

// ln x as ln 2 × log2 x (fldln2, fyl2x).

namespace viscofit::base {

inline long double ExtendedLn(long double x) {
    long double result;
    asm("fldln2\n\t"
        "fxch\n\t"
        "fyl2x"
        : "=t"(result)
        : "0"(x)
        : "st(1)");
    return result;
}

// log10 x as log10 2 × log2 x (fldlg2, fyl2x).
inline long double ExtendedLog10(long double x) {
    long double result;
    asm("fldlg2\n\t"
        "fxch\n\t"
        "fyl2x"
        : "=t"(result)
        : "0"(x)
        : "st(1)");
    return result;
}

// e^x: y = x·log2 e split into an integer i (rounded to nearest) and a fraction f,
// then (2^f − 1 + 1) scaled by 2^i.
inline long double ExtendedExp(long double x) {
    long double result;
    asm("fldl2e\n\t"
        "fmulp\n\t"
        "fld %%st(0)\n\t"
        "frndint\n\t"
        "fxch\n\t"
        "fsub %%st(1), %%st\n\t"
        "f2xm1\n\t"
        "fld1\n\t"
        "faddp\n\t"
        "fscale\n\t"
        "fstp %%st(1)"
        : "=t"(result)
        : "0"(x)
        : "st(1)", "st(2)");
    return result;
}

} // namespace viscofit::base

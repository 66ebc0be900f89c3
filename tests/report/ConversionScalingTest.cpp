// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/report/ConversionTestSupport.h"

#include "report/DecimalForm.h"
#include "report/PowerOfTen.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace viscofit::base;
using namespace viscofit::report;

namespace {

// Checks the two steps beneath the number conversions: scaling by a power of ten and splitting a
// value into decimal digits. The scaling table is compared bit for bit, because a rounding made in
// another order may move only the last bit. The digit tests then look at the form's fields
// directly, without any formatting on top.
struct ScaleCase {
    const char* name;
    long double x;
    // The row names tell how a power is split: -33 is 10^1 then 10^32, and 543 is 10^31 then
    // 10^512. From 5120 in either direction n alone decides: 1e4000 times 10^-5120 would be
    // 1e-1120, which the extended range holds, yet zero is expected.
    int n;
    // Sign and biased exponent, then the significand with its explicit leading bit. For -2.5,
    // 0xC000 is the sign plus 0x4000, an exponent of 1, and 0xA000000000000000 stands for 1.25.
    ExtendedBits expected;
};

// A factor alone is the nearest extended value to its power of ten; mixed exponents show
// the order of the three roundings.
const ScaleCase scaleCases[] = {
    {"10^28", 1, 28, {0x405C, 0x813F3978F8940984}},
    {"10^31", 1, 31, {0x4065, 0xFC6F7C4045812296}},
    {"10^32", 1, 32, {0x4069, 0x9DC5ADA82B70B59E}},
    {"10^64", 1, 64, {0x40D3, 0xC2781F49FFCFA6D5}},
    {"10^96", 1, 96, {0x413D, 0xEFB3AB16C59B14A3}},
    {"10^128", 1, 128, {0x41A8, 0x93BA47C980E98CE0}},
    {"10^160", 1, 160, {0x4212, 0xB616A12B7FE617AA}},
    {"10^192", 1, 192, {0x427C, 0xE070F78D3927556B}},
    {"10^224", 1, 224, {0x42E7, 0x8A5296FFE33CC930}},
    {"10^256", 1, 256, {0x4351, 0xAA7EEBFB9DF9DE8E}},
    {"10^288", 1, 288, {0x43BB, 0xD226FC195C6A2F8C}},
    {"10^320", 1, 320, {0x4426, 0x81842F29F2CCE376}},
    {"10^352", 1, 352, {0x4490, 0x9FA42700DB900AD2}},
    {"10^384", 1, 384, {0x44FA, 0xC4C5E310AEF8AA17}},
    {"10^416", 1, 416, {0x4564, 0xF28A9C07E9B09C59}},
    {"10^448", 1, 448, {0x45CF, 0x957A4AE1EBF7F3D4}},
    {"10^480", 1, 480, {0x4639, 0xB83ED8DC0795A262}},
    {"10^512", 1, 512, {0x46A3, 0xE319A0AEA60E91C7}},
    {"10^1024", 1, 1024, {0x4D48, 0xC976758681750C17}},
    {"10^1536", 1, 1536, {0x53ED, 0xB2B8353B3993A7E4}},
    {"10^2048", 1, 2048, {0x5A92, 0x9E8B3B5DC53D5DE5}},
    {"10^2560", 1, 2560, {0x6137, 0x8CA554C020A1F0A6}},
    {"10^3072", 1, 3072, {0x67DB, 0xF9895D25D88B5A8B}},
    {"10^3584", 1, 3584, {0x6E80, 0xDD5DC8A2BF27F3F8}},
    {"10^4096", 1, 4096, {0x7525, 0xC46052028A20979B}},
    {"10^4608", 1, 4608, {0x7BCA, 0xAE3511626ED559F0}},
    {"one tenth of 123456789", 123456789, -1, {0x4016, 0xBC614EE666666666}},
    {"divided by 10^1 then 10^32", 123456789, -33, {0x3FAC, 0x98D504A6C20B84AD}},
    {"times 10^31 then 10^512", 123456789, 543, {0x4725, 0xCDFBD498A2C5CD73}},
    {"divided by 10^31 then 10^512", 123456789, -543, {0x390E, 0x86982FB1D3A7638A}},
    {"all three factors up", 3, 4931, {0x7FFD, 0x811AD198D118FA7B}},
    {"all three factors down", 3, -4931, {0x0004, 0x8EC48D318DA889C5}},
    {"zero power", -2.5L, 0, {0xC000, 0xA000000000000000}},
    {"infinite from 5120 up, whatever the sign", -1, 5120, {0x7FFF, 0x8000000000000000}},
    {"zero from -5120 down", 1e4000L, -5120, {0x0000, 0x0000000000000000}},
};

TEST(ScaleByPowerOfTen, RoundsAfterEachOfItsFactors) {
    for (const ScaleCase& c : scaleCases)
        EXPECT_EQ(BitsOf(ScaleByPowerOfTen(Opaque(c.x), c.n)), c.expected) << c.name;
}

// Only infinity keeps its sign. NaN and zero come out as not negative even when the sign bit of
// the input is set.
TEST(DecimalForm, MarksSpecialValuesInTheExponent) {
    const DecimalForm infinity = ToDecimalForm(-INFINITY, 15, AnyNumberOfDecimals);
    EXPECT_EQ(infinity.Exponent, DecimalForm::InfinityExponent);
    EXPECT_TRUE(infinity.Negative);
    const DecimalForm nan = ToDecimalForm(-NAN, 15, AnyNumberOfDecimals);
    EXPECT_EQ(nan.Exponent, DecimalForm::NanExponent);
    EXPECT_FALSE(nan.Negative);
    const DecimalForm zero = ToDecimalForm(-0.0L, 15, AnyNumberOfDecimals);
    EXPECT_EQ(zero.Exponent, 0);
    EXPECT_FALSE(zero.Negative);
    EXPECT_EQ(zero.DigitText(), "");
}

TEST(DecimalForm, KeepsEighteenDigitsAtMost) {
    // Opaque() makes the division happen at run time. The exponent counts from a point before the
    // first digit, so 0.333... has exponent 0.
    const DecimalForm form = ToDecimalForm(1.0L / Opaque(3.0L), 18, AnyNumberOfDecimals);
    EXPECT_EQ(form.DigitText(), "333333333333333333");
    EXPECT_EQ(form.Exponent, 0);
    // Every 9 carries: the digits become "1" one place up.
    const DecimalForm carried = ToDecimalForm(Opaque(99.96L), 3, AnyNumberOfDecimals);
    // 99.96 is 0.9996 with exponent 2. Cut after three digits, the 6 rounds 999 up, and the single
    // digit 1 with exponent 3 stands for 100.
    EXPECT_EQ(carried.DigitText(), "1");
    EXPECT_EQ(carried.Exponent, 3);
}

} // namespace

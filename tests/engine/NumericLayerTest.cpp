// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ExtendedBits.h"
#include "base/ExtendedMath.h"
#include "base/FloatingPoint.h"
#include "base/TextCopy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <ostream>
#include <string>

using namespace viscofit::base;

// Tests the floating-point and text helpers at their edges: logarithm and exponential results are
// compared bit for bit, faults must surface when a value is stored as a double, and texts are cut
// at 255 bytes. Most tests walk a table and print the row's name on a mismatch, so one run can
// report several bad rows. Arguments pass through a volatile variable so that the arithmetic
// happens at run time. Floating-point exception flags outlive a test, so tests that read pending
// faults first reset the environment.
void PrintTo(const ExtendedBits& bits, std::ostream* out) {
    *out << std::hex << std::uppercase << std::setfill('0') << std::setw(4) << bits.signAndExponent << ' '
         << std::setw(16) << bits.significand;
}

namespace {

// Keeps the compiler from folding an expression at build time, where no flag would be raised.
long double Opaque(long double value) {
    volatile long double held = value;
    return held;
}

// The exact 80-bit result of the x87 sequence for an argument. Where the C library's expl
// rounds differently, its significand is noted: a test that only compared values nearby
// would pass with either.
struct PinnedResult {
    const char* name;
    long double argument;
    // The first word holds the sign in its top bit and the exponent, biased by 16383, below it;
    // the significand shows its integer bit. For ln 2, 0x3FFE means 2^-1 and 0xB172... is about
    // 1.386, giving 0.693.
    ExtendedBits expected;
};

// ln 0.5 shares its significand with ln 2 and differs in the sign bit alone. ln 1 must be positive
// zero: a negative zero would compare equal as a value but fail here on its bits.
const PinnedResult lnCases[] = {
    {"ln 2 is fldln2 exactly", 2.0L, {0x3FFE, 0xB17217F7D1CF79AC}},
    {"ln 100", 100.0L, {0x4001, 0x935D8DDDAAA8AC17}},
    {"ln 100000", 1e5L, {0x4002, 0xB834F1551552D71D}},
    {"ln 280", 280.0L, {0x4001, 0xB45032492E7CE31F}},
    {"ln 2.44", 2.44L, {0x3FFE, 0xE459FBC6E95CCB0D}},
    {"ln 0.105", 0.105L, {0xC000, 0x903E2D15CC4FAEEA}},
    {"ln 0.5", 0.5L, {0xBFFE, 0xB17217F7D1CF79AC}},
    {"ln 1", 1.0L, {0x0000, 0x0000000000000000}},
};

// The bracketed digits are the last byte expl gives. For exp ln 100, 0x4005 and 0xC8... make 64 *
// 1.5625 = 100, and the trailing 3 is part of the pinned result, not to be tidied to an exact 100.
const PinnedResult expCases[] = {
    {"exp 1", 1.0L, {0x4000, 0xADF85458A2BB4A9B}},
    {"exp 0.5", 0.5L, {0x3FFF, 0xD3094C70F034DE4C}},
    {"exp -2.3 (expl ...F6)", -2.3L, {0x3FFB, 0xCD54823764CBD7F4}},
    {"exp ln 100 (expl ...01)", 4.6051701859880913680L, {0x4005, 0xC800000000000003}},
    {"exp -1.473814 (expl ...EA)", -1.473814L, {0x3FFC, 0xEA8C2408EDE9ECE9}},
    {"exp 10 (expl ...F8)", 10.0L, {0x400D, 0xAC14EE7CA82AFCFB}},
    {"exp -11.5 (expl ...DB)", -11.5L, {0x3FEE, 0xA9F46BB3C05820DA}},
    {"exp 3.3 (expl ...56)", 3.3L, {0x4003, 0xD8E6AF3C03DBE258}},
    {"exp 0", 0.0L, {0x3FFF, 0x8000000000000000}},
    {"exp -100000 underflows to 0", -100000.0L, {0x0000, 0x0000000000000000}},
};

TEST(ExtendedLn, GivesTheX87ResultToTheLastBit) {
    for (const PinnedResult& c : lnCases)
        EXPECT_EQ(BitsOf(ExtendedLn(Opaque(c.argument))), c.expected) << c.name;
}

TEST(ExtendedExp, GivesTheX87ResultToTheLastBit) {
    for (const PinnedResult& c : expCases)
        EXPECT_EQ(BitsOf(ExtendedExp(Opaque(c.argument))), c.expected) << c.name;
}

// Seven products stay live on the x87 register stack across the call.
template <long double (*function)(long double)>
[[gnu::noinline]] long double WithFullRegisterStack(const long double (&v)[7], long double x) {
    // Each product is used again after the call, so a function that disturbed registers without
    // declaring it would spoil the sum.
    const long double a = v[0] * v[1], b = v[1] * v[2], c = v[2] * v[3], d = v[3] * v[4];
    const long double e = v[4] * v[5], f = v[5] * v[6], g = v[6] * v[0];
    const long double result = function(x);
    // With seven ones in v this reduces to result + 4: exp 0 gives 5 and ln 1 gives 4.
    return ((((result + a) * b + c) * d + e) * f) + g;
}

TEST(ExtendedMath, LeavesRoomOnTheRegisterStack) {
    ResetFpEnvironment();
    long double v[7];
    for (long double& value : v)
        value = Opaque(1.0L);
    EXPECT_EQ(WithFullRegisterStack<ExtendedExp>(v, Opaque(0.0L)), 5.0L);
    EXPECT_EQ(WithFullRegisterStack<ExtendedLn>(v, Opaque(1.0L)), 4.0L);
    // Overflowing the eight-register x87 stack raises an invalid operation, which would show here.
    EXPECT_EQ(PendingFpFaultBits(), 0u);
}

class StoreDoubleTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFpEnvironment(); }
    // Also runs after tests in which StoreDouble threw, so reporting a fault must not leave it
    // pending.
    void TearDown() override { EXPECT_EQ(PendingFpFaultBits(), 0u); }
};

struct FaultCase {
    const char* name;
    // A function rather than a value, so that the arithmetic runs inside the test's try block and
    // not while the table is built.
    long double (*compute)();
    FpFault fault;
};

// 1e400 and exp 800 (about 2.7e347) both fit an 80-bit value, so they overflow only when narrowed
// to double. The other rows raise their flag in the arithmetic itself.
const FaultCase faultCases[] = {
    {"overflow on store", [] { return Opaque(1e400L); }, FpFault::Overflow},
    {"overflow of exp", [] { return ExtendedExp(Opaque(800.0L)); }, FpFault::Overflow},
    {"zero divided by zero", [] { return Opaque(0.0L) / Opaque(0.0L); }, FpFault::InvalidOperation},
    {"one divided by zero", [] { return Opaque(1.0L) / Opaque(0.0L); }, FpFault::DivisionByZero},
    {"ln of zero", [] { return ExtendedLn(Opaque(0.0L)); }, FpFault::DivisionByZero},
};

TEST_F(StoreDoubleTest, RaisesTheFaultAndLeavesTheDestination) {
    // SetUp runs once for the whole table, so a fault left over from one row could be mistaken for
    // the next row's.
    for (const FaultCase& c : faultCases) {
        // A marker value: if the call throws, the assignment never happens and 7.0 must survive.
        double destination = 7.0;
        try {
            destination = StoreDouble(c.compute());
            ADD_FAILURE() << c.name << ": no fault raised";
        } catch (const FloatingPointError& error) {
            EXPECT_EQ(error.fault(), c.fault) << c.name;
            EXPECT_NE(std::string(error.what()), "") << c.name;
        }
        EXPECT_EQ(destination, 7.0) << c.name;
    }
}

TEST_F(StoreDoubleTest, UnderflowAndInexactPassSilently) {
    EXPECT_EQ(StoreDouble(Opaque(1e-400L)), 0.0);
    // 1e-310 is below the smallest normal double but still representable as a subnormal, whereas
    // 1e-400 is too small even for that and becomes 0.
    EXPECT_EQ(StoreDouble(Opaque(1e-310L)), 1e-310);
    EXPECT_EQ(StoreDouble(Opaque(1.0L) / Opaque(3.0L)), 1.0 / 3.0);
}

TEST_F(StoreDoubleTest, RoundsToNearestEven) {
    // 1 + 2^-53 lies half-way between two doubles: ties go to the even one.
    EXPECT_EQ(StoreDouble(Opaque(1.0L) + std::ldexp(1.0L, -53)), 1.0);
    // 1 + 3 * 2^-53 is half-way between 1 + 2^-52, whose last bit is odd, and 1 + 2^-51, so this
    // tie goes up where the previous one went down.
    EXPECT_EQ(StoreDouble(Opaque(1.0L) + 3 * std::ldexp(1.0L, -53)), 1.0 + std::ldexp(1.0, -51));
}

std::string Bytes(std::size_t count, char byte) {
    return std::string(count, byte);
}

// Texts that reach or cross the 255th byte, and what each of the two cuts keeps of them.
TEST(TextCopy, CutsAt255BytesExactlyOrBeforeASplitCharacter) {
    const std::string a = "\xC3\xA4";             // two bytes
    const std::string hiragana = "\xE3\x81\x82";  // three bytes
    const std::string emoji = "\xF0\x9F\x98\x80"; // four bytes
    struct Case {
        const char* name;
        std::string text;
        std::string exact;
        // Shorter than the exact cut only when the cut splits a complete character. Malformed
        // sequences are kept up to byte 255, as with a lead byte followed by "b".
        std::string whole;
    };
    const Case cases[] = {
        {"short text", "18", "18", "18"},
        {"empty", "", "", ""},
        {"exactly 255 bytes", Bytes(255, 'x'), Bytes(255, 'x'), Bytes(255, 'x')},
        {"ASCII beyond", Bytes(300, 'x'), Bytes(255, 'x'), Bytes(255, 'x')},
        {"two-byte character across the cut", Bytes(254, 'a') + a + "b", Bytes(254, 'a') + "\xC3",
         Bytes(254, 'a')},
        {"three-byte character, lead at 254", Bytes(254, 'a') + hiragana, Bytes(254, 'a') + "\xE3",
         Bytes(254, 'a')},
        {"three-byte character, lead at 253", Bytes(253, 'a') + hiragana, Bytes(253, 'a') + "\xE3\x81",
         Bytes(253, 'a')},
        {"three-byte character ending at 255", Bytes(252, 'a') + hiragana + "b", Bytes(252, 'a') + hiragana,
         Bytes(252, 'a') + hiragana},
        {"four-byte character, lead at 252", Bytes(252, 'a') + emoji, Bytes(252, 'a') + "\xF0\x9F\x98",
         Bytes(252, 'a')},
        {"stray continuation bytes", "2.44" + Bytes(300, '\x80'), "2.44" + Bytes(251, '\x80'),
         "2.44" + Bytes(251, '\x80')},
        {"lead byte without its continuation", Bytes(254, 'a') + "\xC3" + "b", Bytes(254, 'a') + "\xC3",
         Bytes(254, 'a') + "\xC3"},
        {"continuation bytes past a sequence's end", Bytes(253, 'a') + a + "\x80\x80", Bytes(253, 'a') + a,
         Bytes(253, 'a') + a},
        {"sequence cut short by the text's end", Bytes(254, 'a') + "\xE3\x81", Bytes(254, 'a') + "\xE3",
         Bytes(254, 'a') + "\xE3"},
    };
    for (const Case& row : cases) {
        TextCopy exact;
        exact.Assign(row.text);
        EXPECT_EQ(exact.View(), row.exact) << row.name;
        // The length counts bytes, not characters.
        EXPECT_EQ(exact.Length(), row.exact.size()) << row.name;
        // A fresh object, so nothing left by the exact cut can make this check pass.
        TextCopy whole;
        whole.AssignWholeCharacters(row.text);
        EXPECT_EQ(whole.View(), row.whole) << row.name;
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ExtendedMath.h"
#include "base/FloatingPoint.h"
#include "base/TextCopy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Keeps the compiler from folding an expression at build time, where no flag would be raised.
long double Opaque(long double value) {
    volatile long double held = value;
    return held;
}

std::uint64_t Significand(long double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(ExtendedLn, IsLn2TimesLog2) {
    EXPECT_EQ(ExtendedLn(Opaque(1.0L)), 0.0L);
    EXPECT_EQ(Significand(ExtendedLn(Opaque(2.0L))), 0xB17217F7D1CF79ACu); // fldln2 exactly
    EXPECT_EQ(ExtendedLn(Opaque(8.0L)), 3.0L * ExtendedLn(Opaque(2.0L)));
    EXPECT_NEAR(static_cast<double>(ExtendedLn(Opaque(100.0L))), 4.605170185988091, 1e-15);
    EXPECT_LT(ExtendedLn(Opaque(0.5L)), 0.0L);
}

TEST(ExtendedExp, SplitsIntoPowerOfTwoAndFraction) {
    EXPECT_EQ(ExtendedExp(Opaque(0.0L)), 1.0L);
    EXPECT_NEAR(static_cast<double>(ExtendedExp(Opaque(1.0L))), 2.718281828459045, 1e-15);
    EXPECT_NEAR(static_cast<double>(ExtendedExp(Opaque(-2.3L))), 0.10025884372280373, 2e-17);
    EXPECT_NEAR(static_cast<double>(ExtendedExp(ExtendedLn(Opaque(0.105L)))), 0.105, 1e-17);
    EXPECT_EQ(ExtendedExp(Opaque(-100000.0L)), 0.0L);
}

// Seven products stay live on the x87 register stack across the call.
template <long double (*function)(long double)>
[[gnu::noinline]] long double WithFullRegisterStack(const long double (&v)[7], long double x) {
    const long double a = v[0] * v[1], b = v[1] * v[2], c = v[2] * v[3], d = v[3] * v[4];
    const long double e = v[4] * v[5], f = v[5] * v[6], g = v[6] * v[0];
    const long double result = function(x);
    return ((((result + a) * b + c) * d + e) * f) + g;
}

TEST(ExtendedMath, LeavesRoomOnTheRegisterStack) {
    ResetFpEnvironment();
    long double v[7];
    for (long double& value : v)
        value = Opaque(1.0L);
    EXPECT_EQ(WithFullRegisterStack<ExtendedExp>(v, Opaque(0.0L)), 5.0L);
    EXPECT_EQ(WithFullRegisterStack<ExtendedLn>(v, Opaque(1.0L)), 4.0L);
    EXPECT_EQ(PendingFpFaultBits(), 0u);
}

class StoreDoubleTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFpEnvironment(); }
    void TearDown() override { EXPECT_EQ(PendingFpFaultBits(), 0u); }
};

struct FaultCase {
    const char* name;
    long double (*compute)();
    FpFault fault;
};

const FaultCase faultCases[] = {
    {"overflow on store", [] { return Opaque(1e400L); }, FpFault::Overflow},
    {"overflow of exp", [] { return ExtendedExp(Opaque(800.0L)); }, FpFault::Overflow},
    {"zero divided by zero", [] { return Opaque(0.0L) / Opaque(0.0L); }, FpFault::InvalidOperation},
    {"one divided by zero", [] { return Opaque(1.0L) / Opaque(0.0L); }, FpFault::DivisionByZero},
    {"ln of zero", [] { return ExtendedLn(Opaque(0.0L)); }, FpFault::DivisionByZero},
};

TEST_F(StoreDoubleTest, RaisesTheFaultAndLeavesTheDestination) {
    for (const FaultCase& c : faultCases) {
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
    EXPECT_EQ(StoreDouble(Opaque(1e-310L)), 1e-310);
    EXPECT_EQ(StoreDouble(Opaque(1.0L) / Opaque(3.0L)), 1.0 / 3.0);
}

TEST_F(StoreDoubleTest, RoundsToNearestEven) {
    // 1 + 2^-53 lies half-way between two doubles: ties go to the even one.
    EXPECT_EQ(StoreDouble(Opaque(1.0L) + std::ldexp(1.0L, -53)), 1.0);
    EXPECT_EQ(StoreDouble(Opaque(1.0L) + 3 * std::ldexp(1.0L, -53)), 1.0 + std::ldexp(1.0, -51));
}

TEST(TextCopy, KeepsAtMost255BytesWithoutSplittingACharacter) {
    TextCopy copy;
    copy.Assign(std::string(300, 'x'));
    EXPECT_EQ(copy.View(), std::string(255, 'x'));

    // 254 ASCII bytes and a three-byte character: the character does not fit and is left out.
    copy.Assign(std::string(254, 'a') + "\xE3\x81\x82" + "b");
    EXPECT_EQ(copy.View(), std::string(254, 'a'));

    copy.Assign(std::string(252, 'a') + "\xE3\x81\x82" + "b");
    EXPECT_EQ(copy.Length(), 255);

    copy.Assign("18");
    EXPECT_EQ(copy.View(), "18");
}

} // namespace

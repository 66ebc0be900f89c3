// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/report/ConversionTestSupport.h"

#include "base/FloatingPoint.h"
#include "report/NumberConversions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using namespace viscofit::base;
using namespace viscofit::report;

namespace {

// Checks ParseReal and ParseRealIfNumber on tables of accepted and rejected texts, and checks the
// state they leave in the floating-point units. Accepted values are compared as bit patterns of
// the 80-bit extended format, rejected ones by the exact error message. The shared state is the
// thread's control word and exception flags: the fixture resets them before a test, and a test
// that sets its own control word resets it again when done. The loops name the row that fails and
// go on with the next.
class ParseRealTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFpEnvironment(); }
    // The check has to precede the reset, which would wipe out a flag the test had left behind.
    void TearDown() override {
        EXPECT_EQ(PendingFpFaultBits(), 0u);
        ResetFpEnvironment();
    }
};

// The expected bits are the sign and exponent word, then the 64-bit significand with its leading 1
// stored. For -2.25 the word 0xC000 is the sign bit plus 0x4000, an exponent of 1 over the bias
// 0x3FFF, and 0x9000000000000000 is 1.125, so the value is -(1.125 * 2).
struct AcceptedCase {
    const char* name;
    std::string text;
    ExtendedBits expected;
};

// The bits are those of accumulating digit by digit and scaling by up to three factors,
// each step rounded to the extended format; several differ from the nearest value.
const AcceptedCase acceptedCases[] = {
    {"one and a half", "1.5", {0x3FFF, 0xC000000000000000}},
    {"blanks around a negative", " -2.25 ", {0xC000, 0x9000000000000000}},
    {"fraction only", ".5", {0x3FFE, 0x8000000000000000}},
    {"separator last", "5.", {0x4001, 0xA000000000000000}},
    {"lone separator", ".", {0x0000, 0x0000000000000000}},
    {"minus and lone separator", "-.", {0x8000, 0x0000000000000000}},
    {"signed lone separator in blanks", "  -.  ", {0x8000, 0x0000000000000000}},
    {"plus and lone separator", "+.", {0x0000, 0x0000000000000000}},
    {"plus sign", "+7", {0x4001, 0xE000000000000000}},
    {"negative zero", "-0", {0x8000, 0x0000000000000000}},
    {"exponent", "1e3", {0x4008, 0xFA00000000000000}},
    {"exponent with sign and leading zero", "1E+03", {0x4008, 0xFA00000000000000}},
    {"negative exponent", "2.5e-3", {0x3FF6, 0xA3D70A3D70A3D70A}},
    {"exponent letter alone", "1E", {0x3FFF, 0x8000000000000000}},
    {"exponent sign alone", "1e+", {0x3FFF, 0x8000000000000000}},
    {"one tenth", "0.1", {0x3FFB, 0xCCCCCCCCCCCCCCCD}},
    {"thirty digits, rounded per step", "123456789012345678901234567890", {0x405F, 0xC77487FB61B9F076}},
    {"pi to 36 digits, rounded per step",
     "3.14159265358979323846264338327950288",
     {0x4000, 0xC90FDAA22168C236}},
    {"fraction digits offset by the exponent",
     "0.000000000000000000000000000000123456789e29",
     {0x3FF8, 0xCA4587C7D5AF2E07}},
    {"scaled up in three roundings", "7e2345", {0x5E6F, 0xD41EBE0036E4CF1E}},
    {"scaled down in three roundings", "7e-2345", {0x2193, 0xEC8B95D54E9544B2}},
    {"beyond binary64", "1e500", {0x467B, 0xF9B2FF649B8695D7}},
    {"exponent reaching 500 on its last digit", "1E0500", {0x467B, 0xF9B2FF649B8695D7}},
    {"below binary64", "1e-400", {0x3ACE, 0x95FE7E07C91EFAFA}},
    {"near the top of the range", "1.1e4932", {0x7FFE, 0xECB12AED7F5875E1}},
    {"below the normal range", "1e-4940", {0x0000, 0x0000000663278E62}},
    {"zero with a huge exponent", "0e4999", {0x0000, 0x0000000000000000}},
};

TEST_F(ParseRealTest, AcceptsTheseTextsWithTheseBits) {
    for (const AcceptedCase& c : acceptedCases) {
        try {
            // Comparing bits tells -0 from 0, which == on long doubles would not, and shows a
            // difference in the last place.
            EXPECT_EQ(BitsOf(ParseReal(c.text, '.')), c.expected) << c.name << ": '" << c.text << "'";
        } catch (const ConversionError& error) {
            // Caught inside the loop, so a rejected text fails its own row and the rows after it
            // still run.
            ADD_FAILURE() << c.name << ": '" << c.text << "' rejected: " << error.what();
        }
        // Checked here as well as in TearDown, so that a leftover flag is reported with the row
        // that raised it.
        EXPECT_EQ(PendingFpFaultBits(), 0u) << c.name;
    }
}

// The text is a std::string because one row is built at run time: a 1 and 4933 zeros is 1e4933,
// above the extended format's largest value of about 1.19e4932.
struct RejectedCase {
    const char* name;
    std::string text;
};

// The value alone does not decide the last two rows: 0e50000 would be zero and is still refused,
// while 0e4999 is accepted above. The overflow limit lies between 1.1e4932, accepted above, and
// 1.2e4932, refused here.
const RejectedCase rejectedCases[] = {
    {"empty", ""},
    {"blanks only", "   "},
    {"plus alone", "+"},
    {"minus alone", " - "},
    {"blank after the sign", "- 1"},
    {"two signs", "--1"},
    {"exponent letter first", "E5"},
    {"hexadecimal", "0x10"},
    {"comma", "1,5"},
    {"thousands blank", "1 000"},
    {"leading tab", "\t1"},
    {"trailing tab", "1\t"},
    {"other exponent letter", "1.5d0"},
    {"second separator", "1.5.2"},
    {"two exponent signs", "1e+-5"},
    {"full-width digit", "\xEF\xBC\x91"},
    {"full-width space", "1\xE3\x80\x80"},
    {"overflow on scaling", "1e4999"},
    {"overflow on the last factor", "1.2e4932"},
    {"overflow while accumulating", "1" + std::string(4933, '0')},
    {"exponent digit left unread", "1E5000"},
    {"exponent digits left unread", "0e50000"},
};

TEST_F(ParseRealTest, RejectsTheseTextsNamingThem) {
    for (const RejectedCase& c : rejectedCases) {
        try {
            const long double value = ParseReal(c.text, '.');
            ADD_FAILURE() << c.name << ": '" << c.text << "' accepted as " << BitsOf(value);
        } catch (const ConversionError& error) {
            // The message quotes the text as it was passed in, surrounding blanks included: minus
            // alone is reported as ' - ', not as '-'.
            EXPECT_EQ(std::string(error.what()), "'" + c.text + "' は浮動小数点数ではありません") << c.name;
        }
        EXPECT_EQ(PendingFpFaultBits(), 0u) << c.name;
    }
}

// ParseReal returns a long double, so both 1e-400 and 1e500 are valid results for it. Narrowing is
// where they part: the first becomes 0.0 without an error, the second throws. TearDown then
// requires that the throwing store left no flag pending.
TEST_F(ParseRealTest, TheStoreIntoADoubleIsWhereOverflowShows) {
    EXPECT_EQ(StoreDouble(ParseReal("1.5", '.')), 1.5);
    EXPECT_EQ(StoreDouble(ParseReal("1e-400", '.')), 0.0);
    // Parsed outside the try block, so the overflow expected below can come from the store alone.
    const long double huge = ParseReal("1e500", '.');
    try {
        StoreDouble(huge);
        ADD_FAILURE() << "1e500 stored without a fault";
    } catch (const FloatingPointError& error) {
        EXPECT_EQ(error.fault(), FpFault::Overflow);
    }
}

TEST_F(ParseRealTest, RestoresTheCallersControlWordAndClearsTheFlags) {
    // Invalid operation, division by zero and overflow unmasked: the conversion must mask
    // them itself and must not leave a flag that traps later.
    const std::uint16_t trapping =
        X87MaskedControlWord &
        ~(X87Control::InvalidOperationMask | X87Control::DivisionByZeroMask | X87Control::OverflowMask);
    SetX87ControlWord(trapping);
    // The rejecting path leaves by an exception, and the caller's control word has to come back on
    // that path too.
    EXPECT_THROW(ParseReal("1e4999", '.'), ConversionError);
    EXPECT_EQ(X87ControlWord(), trapping);
    EXPECT_EQ(PendingFpFaultBits(), 0u);
    // The successful path under the same control word, with a subnormal result: the exponent word
    // is 0 and the significand's top bit is clear.
    EXPECT_EQ(BitsOf(ParseReal("1e-4940", '.')), (ExtendedBits{0x0000, 0x0000000663278E62}));
    EXPECT_EQ(X87ControlWord(), trapping);
    // Ends the unmasked state before the second half starts from the default control word.
    ResetFpEnvironment();

    // A 53-bit caller precision does not reach the conversion: 0.1 keeps 64 bits.
    const std::uint16_t doublePrecision =
        (X87MaskedControlWord & ~X87Control::Precision64Bits) | X87Control::Precision53Bits;
    SetX87ControlWord(doublePrecision);
    const long double tenth = ParseReal("0.1", '.');
    EXPECT_EQ(X87ControlWord(), doublePrecision);
    ResetFpEnvironment();
    // Rounded to 53 bits the significand would be 0xCCCCCCCCCCCCD000, its low 11 bits zero, so the
    // ending CCCD shows that the caller's precision was not used.
    EXPECT_EQ(BitsOf(tenth), (ExtendedBits{0x3FFB, 0xCCCCCCCCCCCCCCCD}));
}

TEST_F(ParseRealTest, AFlagLeftByTheCallerDoesNotFailTheText) {
    // The product, 1e8000, is beyond the extended range, so it raises the overflow flag. The
    // volatile result keeps the multiplication from being dropped as unused.
    [[maybe_unused]] volatile long double overflowed = Opaque(1e4000L) * Opaque(1e4000L);
    // Without a raised flag the rest would pass and prove nothing. TearDown checks afterwards that
    // the conversion cleared it.
    ASSERT_NE(PendingFpFaultBits(), 0u);
    EXPECT_EQ(ParseReal("2", '.'), 2.0L);
}

// Each unit's six exception flags.
struct FpStatus {
    std::uint16_t x87 = 0;
    std::uint32_t sse = 0;
    bool operator==(const FpStatus&) const = default;
};

// The x87 status word and the SSE register MXCSR both hold their six exception flags in the lowest
// six bits, so one mask serves for the two. The control bits of MXCSR are masked away.
FpStatus RaisedFpStatus() {
    std::uint32_t mxcsr;
    // stmxcsr can store to memory and not to a register, hence the memory operand.
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    return {static_cast<std::uint16_t>(X87StatusWord() & AllExceptionFlags), mxcsr & AllExceptionFlags};
}

TEST_F(ParseRealTest, LeavesNoFlagInEitherUnitWhateverTheCallerLeft) {
    struct Case {
        const char* name;
        bool callerLeavesX87Inexact;
        bool callerLeavesSseInexact;
        const char* text;
    };
    const Case cases[] = {
        {"x87 inexact alone, a number", true, false, "2"},
        {"SSE inexact alone, a number", false, true, "2"},
        {"both units, not a number", true, true, "x"},
        {"none, an overflowing number", false, false, "1e4999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetFpEnvironment();
        // Arithmetic on long doubles runs on the x87 unit, on doubles on SSE.
        volatile long double extendedOne = 1.0L;
        // Volatile makes the divisions below happen at run time; folded by the compiler they would
        // raise no flag.
        volatile double one = 1.0;
        if (c.callerLeavesX87Inexact)
            extendedOne = extendedOne / 3.0L;
        if (c.callerLeavesSseInexact)
            one = one / 3.0;
        // A third is inexact in both formats. These two asserts make sure that the flag went up in
        // the intended unit and not in the other.
        ASSERT_EQ(RaisedFpStatus().x87 != 0, c.callerLeavesX87Inexact);
        ASSERT_EQ(RaisedFpStatus().sse != 0, c.callerLeavesSseInexact);
        const std::optional<long double> value = ParseRealIfNumber(c.text, '.');
        // Of the texts in the table "2" alone is a number that fits; "x" and "1e4999" must both
        // come back empty.
        EXPECT_EQ(value.has_value(), std::string(c.text) == "2");
        EXPECT_EQ(RaisedFpStatus(), FpStatus{});
        EXPECT_EQ(X87ControlWord(), X87MaskedControlWord);
    }
}

} // namespace

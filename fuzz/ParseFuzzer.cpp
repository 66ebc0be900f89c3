// SPDX-License-Identifier: GPL-3.0-or-later
// ParseInteger and ParseReal on any bytes. The first byte chooses the decimal separator
// (bit 0: ',' instead of '.') and the caller's x87 control word (bits 1 and 2); the rest is
// the text. Each result is compared with a second reading of the grammar, and ParseReal
// must leave the floating-point unit as it found it, with every flag clear.

#include "FuzzCheck.h"
#include "ReferenceParsing.h"

#include "base/ExtendedBits.h"
#include "base/FloatingPoint.h"
#include "report/NumberConversions.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

using namespace viscofit::base;
using namespace viscofit::report;

namespace {

// The separator of the current input.
char Separator = '.';

// The program's own word first; then a word with the faults unmasked, a 53-bit significand and
// rounding toward zero: none of them may change what ParseReal reads.
constexpr std::uint16_t CallerControlWords[] = {
    X87MaskedControlWord,
    X87Control::InfinityControl | X87Control::Precision64Bits | X87Control::DenormalOperandMask |
        X87Control::UnderflowMask | X87Control::InexactMask,
    (X87MaskedControlWord & ~X87Control::Precision64Bits) | X87Control::Precision53Bits,
    X87MaskedControlWord | X87Control::RoundTowardZero,
};

// As far as what() shows it: a text may hold a NUL byte.
bool SameMessage(const char* shown, const std::string& expected) {
    return std::strcmp(shown, expected.c_str()) == 0;
}

void CheckInteger(std::string_view text) {
    const std::optional<std::int32_t> expected = ReferenceInteger(text);
    try {
        const std::int32_t value = ParseInteger(text);
        FuzzCheck(expected.has_value(), "ParseInteger accepts only integers");
        FuzzCheck(value == *expected, "ParseInteger gives the integer's value",
                  std::to_string(value) + " instead of " + std::to_string(*expected));
    } catch (const ConversionError& error) {
        FuzzCheck(!expected.has_value(), "ParseInteger accepts every integer", std::to_string(*expected));
        FuzzCheck(SameMessage(error.what(), "'" + std::string(text) + "' は整数ではありません"),
                  "ParseInteger's message quotes the text", error.what());
    }
}

struct RealReading {
    std::optional<long double> value;
    // As the processor reports it: a reserved bit of the word reads as set.
    std::uint16_t controlBefore = 0;
    std::uint32_t flagsAfter = 0;
    std::uint16_t controlAfter = 0;
    std::uint16_t tagsAfter = 0;
};

[[gnu::noinline]] RealReading ReadReal(std::string_view text, std::uint16_t callerControl) {
    RealReading reading;
    ClearFpStatus();
    SetX87ControlWord(callerControl);
    reading.controlBefore = X87ControlWord();
    std::string message;
    try {
        reading.value = ParseReal(text, Separator);
    } catch (const ConversionError& error) {
        message = error.what();
    }
    // The state is read before any arithmetic: a faulting word must not meet a pending flag.
    reading.flagsAfter = RaisedFpFlags();
    reading.controlAfter = X87ControlWord();
    SetX87ControlWord(X87MaskedControlWord);
    reading.tagsAfter = X87TagWord();
    if (!reading.value)
        FuzzCheck(SameMessage(message.c_str(), "'" + std::string(text) + "' は浮動小数点数ではありません"),
                  "ParseReal's message quotes the text", message);
    return reading;
}

std::string Describe(long double value) {
    char text[64];
    const ExtendedBits bits = BitsOf(value);
    std::snprintf(text, sizeof text, "%.21Lg (0x%04X:0x%016llX)", value, bits.signAndExponent,
                  static_cast<unsigned long long>(bits.significand));
    return text;
}

// Each digit after the nineteenth may cost two roundings of the accumulator, and the scaling
// at most three more, each with a factor that is itself rounded.
long double RelativeTolerance(const RealSyntax& syntax) {
    const std::size_t firstSignificant = syntax.digits.find_first_not_of('0');
    const std::size_t significantDigits =
        firstSignificant == std::string::npos ? 0 : syntax.digits.size() - firstSignificant;
    return std::ldexp(static_cast<long double>(2 * significantDigits + 8), -64);
}

bool NearOverflow(long double value, long double tolerance) {
    return std::isinf(value) || std::fabs(value) >= LDBL_MAX * (1 - tolerance);
}

void CheckRealValue(long double value, const RealSyntax& syntax) {
    FuzzCheck(std::isfinite(value), "ParseReal gives a finite value", Describe(value));
    FuzzCheck(std::signbit(value) == syntax.negative, "ParseReal keeps the sign", Describe(value));
    if (syntax.lastDigitPower <= -5120) {
        FuzzCheck(value == 0, "scaling down by 10^5120 or more gives zero", Describe(value));
        return;
    }
    const long double expected = ReferenceRealValue(syntax);
    const long double tolerance = RelativeTolerance(syntax);
    if (std::isinf(expected)) {
        FuzzCheck(NearOverflow(value, tolerance), "ParseReal accepts no overflowing value", Describe(value));
        return;
    }
    // Below the normal range each rounding may be off by the smallest subnormal.
    const long double allowed = std::fabs(expected) * tolerance + 2 * LDBL_TRUE_MIN;
    FuzzCheck(std::fabs(value - expected) <= allowed, "ParseReal gives the text's value",
              Describe(value) + " instead of " + Describe(expected));
}

void CheckRealRejection(const std::optional<RealSyntax>& syntax) {
    if (!syntax)
        return;
    // A number that the grammar allows may only fail when the accumulator or the scaled
    // value overflows.
    const long double tolerance = RelativeTolerance(*syntax);
    const bool overflows =
        NearOverflow(ReferenceDigitsValue(*syntax), tolerance) ||
        (syntax->lastDigitPower > -5120 && NearOverflow(ReferenceRealValue(*syntax), tolerance));
    FuzzCheck(overflows, "ParseReal accepts every number in range",
              syntax->digits.substr(0, 40) + "... e" + std::to_string(syntax->lastDigitPower));
}

void CheckReal(std::string_view text, std::uint16_t callerControl) {
    const RealReading reading = ReadReal(text, callerControl);
    FuzzCheck(reading.flagsAfter == 0, "ParseReal leaves every flag clear",
              std::to_string(reading.flagsAfter));
    FuzzCheck(reading.controlAfter == reading.controlBefore, "ParseReal restores the control word",
              std::to_string(reading.controlAfter));
    FuzzCheck(reading.tagsAfter == 0xFFFF, "ParseReal leaves the x87 stack empty",
              std::to_string(reading.tagsAfter));

    if (callerControl != X87MaskedControlWord) {
        const RealReading usual = ReadReal(text, X87MaskedControlWord);
        FuzzCheck(usual.value.has_value() == reading.value.has_value() &&
                      (!usual.value || BitsOf(*usual.value) == BitsOf(*reading.value)),
                  "ParseReal does not depend on the caller's control word");
    }

    const std::optional<RealSyntax> syntax = ReferenceRealSyntax(text, Separator);
    if (reading.value) {
        FuzzCheck(syntax.has_value(), "ParseReal accepts only numbers");
        CheckRealValue(*reading.value, *syntax);
    } else {
        CheckRealRejection(syntax);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ResetFpEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    Separator = (mode & 1) != 0 ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    CheckInteger(text);
    CheckReal(text, CallerControlWords[(mode >> 1) & 3]);
    return 0;
}

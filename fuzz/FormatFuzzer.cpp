// SPDX-License-Identifier: GPL-3.0-or-later
// FormatFixed and FormatGeneral on any 8-byte pattern. Input: a precision byte (2 + b mod 17),
// a decimals byte (b mod 19), a flags byte (bit 0: ',' as separator; bit 1: also pass both
// bytes unreduced, which must give the same text as the reduced ones), then the double,
// least significant byte first. The text must keep to the layout, and ParseReal must read
// it back within half a unit of its last significant digit.

#include "FuzzCheck.h"
#include "PrintedNumber.h"

#include "base/FloatingPoint.h"
#include "report/NumberConversions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

using namespace viscofit::base;
using namespace viscofit::report;

namespace {

// The separator of the current input.
char Separator = '.';

// FormatGeneral takes no precision argument, so this fixed limit stands in the checks where
// CheckFixed uses the precision of the input.
constexpr int GeneralPrecision = 15;
constexpr int WorkingDigits = 18;

// Seventeen significant digits tell any two finite doubles apart, and the bit pattern also shows
// what they cannot, such as the payload of a NaN.
std::string Describe(double value, const std::string& text) {
    char described[96];
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::snprintf(described, sizeof described, "%.17g (0x%016llX) as \"", value,
                  static_cast<unsigned long long>(bits));
    return described + text + "\"";
}

// Bit 51 is the top bit of the fraction, set in a quiet NaN and clear in a signalling one. The
// isnan test is needed as well, since ordinary values such as 1.0 also have the bit clear.
bool IsSignallingNan(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return std::isnan(value) && (bits & (std::uint64_t{1} << 51)) == 0;
}

// True means the text has been checked completely and the caller must stop, because TakeApart
// would refuse a text made of letters. The sign of a NaN is ignored.
bool CheckSpecialValue(double value, const std::string& text) {
    if (std::isnan(value)) {
        FuzzCheck(text == "NAN", "a NaN is NAN", Describe(value, text));
        return true;
    }
    if (std::isinf(value)) {
        FuzzCheck(text == (value < 0 ? "-INF" : "INF"), "an infinity is INF or -INF", Describe(value, text));
        return true;
    }
    return false;
}

// A failed FuzzCheck aborts, so the optional holds a number when it is dereferenced. The sign rule
// follows the text, not the value: -0.001 with two decimals has to be written 0.00, without a
// minus.
PrintedNumber TakeApart(double value, const std::string& text) {
    const std::optional<PrintedNumber> number = ReadPrintedNumber(text, Separator);
    FuzzCheck(number.has_value(), "a number text holds only its characters", Describe(value, text));
    if (number->IsZero())
        FuzzCheck(!number->negative, "a zero text carries no sign", Describe(value, text));
    else
        FuzzCheck(number->negative == std::signbit(value), "the sign is the value's", Describe(value, text));
    return *number;
}

// Passes 1.5 and 15 but stops at 1.50 and at a bare "1.", which ReadPrintedNumber lets through.
void CheckDigitsAfterSeparator(const PrintedNumber& number, double value, const std::string& text) {
    if (number.hasSeparator)
        FuzzCheck(!number.fractionDigits.empty() && number.fractionDigits.back() != '0',
                  "no trailing zero after the separator", Describe(value, text));
}

// Rebuilds the digits from the exponent's value and compares. With a minimum width of 4, exponent
// 20 must read 0020; with width 0 it must read 20. A minus before a zero exponent is refused too.
void CheckExponentDigits(const PrintedNumber& number, int minimumWidth, double value,
                         const std::string& text) {
    std::string expected = std::to_string(std::labs(number.Exponent()));
    if (expected.size() < static_cast<std::size_t>(minimumWidth))
        expected.insert(0, static_cast<std::size_t>(minimumWidth) - expected.size(), '0');
    FuzzCheck(number.exponentDigits == expected && (!number.exponentNegative || number.Exponent() != 0),
              "the exponent has its minimum width and no other leading zero", Describe(value, text));
}

void CheckScientificMantissa(const PrintedNumber& number, int precision, double value,
                             const std::string& text) {
    FuzzCheck(number.integerDigits.size() == 1 && number.integerDigits[0] != '0',
              "one digit, not zero, before the separator", Describe(value, text));
    CheckDigitsAfterSeparator(number, value, text);
    FuzzCheck(number.SignificantDigitCount() <= static_cast<std::size_t>(precision),
              "no more digits than the precision", Describe(value, text));
}

// |read back − value| ≤ half a unit of the last significant place, plus one unit of the 18th
// digit (the 18-digit string is itself rounded before the cut) and the read-back's roundings.
void CheckReadBack(double value, const std::string& text, long unitPower, long topPower) {
    // Set on every path that goes on, since FuzzFailure does not return.
    long double readBack;
    try {
        readBack = ParseReal(text, Separator);
    } catch (const ConversionError&) {
        FuzzFailure("ParseReal reads every finite text back", Describe(value, text));
    }
    const long double exact = value;
    // For 123.456 written as 123.46, unitPower is -2 and topPower 3, so the terms are 0.005, 1E-15
    // and a tiny share of the value itself.
    const long double tolerance = std::pow(10.0L, unitPower) / 2 + std::pow(10.0L, topPower - WorkingDigits) +
                                  std::ldexp(std::fabs(exact), -56);
    FuzzCheck(std::fabs(readBack - exact) <= tolerance, "the text reads back within half a unit",
              Describe(value, text));
}

// The text decides which form is checked. Both branches end by setting unitPower, the place of the
// last digit the format could give, which fixes how far the read-back value may be off.
void CheckFixed(double value, int precision, int decimals, const std::string& text) {
    if (CheckSpecialValue(value, text))
        return;
    const PrintedNumber number = TakeApart(value, text);
    long unitPower;
    if (number.scientific) {
        CheckScientificMantissa(number, precision, value, text);
        // Exponent plus one is the count of integer digits: 123456 has exponent 5 and six digits,
        // so it may be scientific at precision 5 but not at 6.
        FuzzCheck(!number.exponentNegative && number.Exponent() + 1 > precision,
                  "the scientific form only for more integer digits than the precision",
                  Describe(value, text));
        // Here the decimals set the exponent's minimum width, but only up to 4: exponent 7 is
        // written 007 with three decimals and 7 with five.
        CheckExponentDigits(number, decimals > 4 ? 0 : decimals, value, text);
        FuzzCheck(text.size() <= 1 + 1 + 1 + 17 + 1 + 4, "scientific fixed text length",
                  Describe(value, text));
        // Counted from the precision, not from the digits written, because trailing zeros are
        // dropped: 1.5E6 at precision 3 has its unit at 10^4, though its last digit stands at
        // 10^5.
        unitPower = number.FirstSignificantPower() + 1 - precision;
    } else {
        // Unlike the scientific form, this one keeps trailing zeros, and with no decimals it has
        // no separator.
        FuzzCheck(number.hasSeparator == (decimals > 0) &&
                      number.fractionDigits.size() == static_cast<std::size_t>(decimals),
                  "exactly the decimals after the separator", Describe(value, text));
        FuzzCheck(number.integerDigits == "0" || (number.integerDigits[0] != '0' &&
                                                  number.integerDigits.size() <= std::size_t(precision)),
                  "integer digits without leading zero, at most the precision", Describe(value, text));
        const std::string digits = number.Digits();
        const std::size_t first = digits.find_first_not_of('0');
        // At precision 2 and four decimals, 0.0123 must be written 0.0120: the digits are 00120,
        // the first significant one is at index 2, and from index 4 on only zeros may follow. A
        // start past the end finds nothing and passes.
        if (first != std::string::npos)
            FuzzCheck(digits.find_first_not_of('0', first + static_cast<std::size_t>(precision)) ==
                          std::string::npos,
                      "only zeros beyond the precision", Describe(value, text));
        FuzzCheck(text.size() <= 1 + 18 + 1 + 18, "fixed text length", Describe(value, text));
        // The coarser of two limits counts. For 12.345 at precision 3 and two decimals the text is
        // 12.30: the decimals give -2, the precision 1 + 1 - 3 = -1, so an error up to about 0.05
        // is allowed. A zero text has no first significant digit, so only the decimals apply.
        unitPower = -decimals;
        if (!number.IsZero())
            unitPower = std::max(unitPower, number.FirstSignificantPower() + 1 - precision);
    }
    CheckReadBack(value, text, unitPower,
                  number.IsZero() ? number.LastDigitPower() : number.FirstSignificantPower() + 1);
}

void CheckGeneral(double value, const std::string& text) {
    if (CheckSpecialValue(value, text))
        return;
    // Also true for negative zero, which must lose its sign.
    if (value == 0) {
        FuzzCheck(text == "0", "zero is 0", Describe(value, text));
        return;
    }
    const PrintedNumber number = TakeApart(value, text);
    FuzzCheck(!number.IsZero(), "only zero is written as zero", Describe(value, text));
    // The number of integer digits, or zero and below for small numbers: 3 for 123, -3 for 0.0001.
    // It is taken from the rounded text, so a value just under 1E15 that rounds up to it belongs
    // to the scientific form.
    const long decimalExponent = number.FirstSignificantPower() + 1;
    if (number.scientific) {
        CheckScientificMantissa(number, GeneralPrecision, value, text);
        FuzzCheck(decimalExponent > GeneralPrecision || decimalExponent < -3,
                  "the scientific form only from 1E15 up and below 0.0001", Describe(value, text));
        CheckExponentDigits(number, 0, value, text);
    } else {
        CheckDigitsAfterSeparator(number, value, text);
        FuzzCheck(decimalExponent <= GeneralPrecision && decimalExponent >= -3,
                  "the plain form from 0.0001 up to 1E15", Describe(value, text));
        FuzzCheck(number.integerDigits == "0" || number.integerDigits[0] != '0',
                  "integer digits without leading zero", Describe(value, text));
        FuzzCheck(number.SignificantDigitCount() <= GeneralPrecision, "at most 15 significant digits",
                  Describe(value, text));
    }
    // The longest text is scientific: sign, digit, separator, 14 more digits, E, minus and three
    // exponent digits make 22.
    FuzzCheck(text.size() <= 22, "general text length", Describe(value, text));
    CheckReadBack(value, text, decimalExponent - GeneralPrecision, decimalExponent);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ResetFpEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Three parameter bytes and the eight of the double. A shorter input is filled up with zeros
    // and a longer one is cut, so any size is usable.
    std::uint8_t input[11] = {};
    std::memcpy(input, data, std::min(size, sizeof input));
    // Precision runs from 2 to 18 and decimals from 0 to 18; a byte of 16 gives precision 18, and
    // 17 starts again at 2.
    const int precision = 2 + input[0] % 17;
    const int decimals = input[1] % 19;
    Separator = (input[2] & 1) != 0 ? ',' : '.';
    double value;
    std::memcpy(&value, input + 3, sizeof value);

    // Done for each input before the formats run, and the faults are read before CheckFixed and
    // CheckGeneral, whose own arithmetic must not count against the formats.
    ResetFpEnvironment();
    const std::string fixed = FormatFixed(value, precision, decimals, Separator);
    const std::string general = FormatGeneral(value, Separator);
    // Widening a signalling NaN raises the invalid-operation flag, as the processor does on any
    // load of one; no arithmetic produces such a NaN, so the program never formats one.
    const std::uint32_t allowedFaults = IsSignallingNan(value) ? InvalidOperationFlag : 0u;
    FuzzCheck((PendingFpFaultBits() & ~allowedFaults) == 0, "the formats raise no floating-point fault",
              Describe(value, general));
    if ((input[2] & 2) != 0) {
        const std::string unreduced = FormatFixed(value, input[0], input[1], Separator);
        // Clamped, not taken modulo as above: a first byte of 20 must act as precision 18 here,
        // while the main check uses 5. A first byte of 0 or 1 must act as 2.
        const std::string reduced =
            FormatFixed(value, std::clamp<int>(input[0], 2, 18), std::min<int>(input[1], 18), Separator);
        FuzzCheck(unreduced == reduced, "a precision above 18 counts as 18 and decimals above 18 as 18",
                  Describe(value, unreduced));
    }

    CheckFixed(value, precision, decimals, fixed);
    CheckGeneral(value, general);
    return 0;
}

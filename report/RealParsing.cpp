// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/FloatingPoint.h"
#include "report/NumberConversions.h"
#include "report/PowerOfTen.h"

#include <cstdint>
#include <limits>

namespace viscofit::report {

using namespace viscofit::base;

namespace {

// Exponent digits stop once the exponent reaches this: later digits are left unread.
constexpr int ExponentReadLimit = 500;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

class TextReader {
public:
    explicit TextReader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return position_ == text_.size(); }
    std::size_t Position() const { return position_; }
    bool Take(char c) {
        if (AtEnd() || text_[position_] != c)
            return false;
        ++position_;
        return true;
    }
    bool TakeDigit(int& digit) {
        if (AtEnd() || !IsDigit(text_[position_]))
            return false;
        digit = text_[position_++] - '0';
        return true;
    }
    void SkipBlanks() {
        while (Take(' ')) {
        }
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// The value of the digits read so far, as if each step were rounded to the extended format as
// typed digit by digit. While ten times the value plus a digit stays below 2^64 such a step is
// exact, so the value is an integer until then: the same bits with no extended step per digit.
class DigitAccumulator {
public:
    void Add(int digit) {
        if (!extended_ && exact_ <= ExactLimit) {
            exact_ = exact_ * 10 + static_cast<std::uint64_t>(digit);
            return;
        }
        if (!extended_) {
            value_ = static_cast<long double>(exact_);
            extended_ = true;
        }
        value_ = value_ * 10;
        value_ = value_ + digit;
    }
    long double Value() const { return extended_ ? value_ : static_cast<long double>(exact_); }

private:
    static constexpr std::uint64_t ExactLimit = (std::numeric_limits<std::uint64_t>::max() - 9) / 10;

    std::uint64_t exact_ = 0;
    bool extended_ = false;
    long double value_ = 0;
};

int AccumulateDigits(TextReader& reader, DigitAccumulator& accumulator) {
    int count = 0;
    int digit;
    while (reader.TakeDigit(digit)) {
        accumulator.Add(digit);
        ++count;
    }
    return count;
}

int ReadExponent(TextReader& reader) {
    if (!reader.Take('E') && !reader.Take('e'))
        return 0;
    const bool negative = reader.Take('-');
    if (!negative)
        reader.Take('+');
    int exponent = 0;
    int digit;
    while (exponent < ExponentReadLimit && reader.TakeDigit(digit))
        exponent = exponent * 10 + digit;
    return negative ? -exponent : exponent;
}

// The value of the text, or false when the text is not a number. Overflow is left to the
// status flags.
bool ReadReal(std::string_view text, char decimalSeparator, long double& value) {
    TextReader reader(text);
    reader.SkipBlanks();
    const bool negative = reader.Take('-');
    if (!negative)
        reader.Take('+');
    const std::size_t mark = reader.Position();
    DigitAccumulator accumulator;
    AccumulateDigits(reader, accumulator);
    int fractionDigits = 0;
    if (reader.Take(decimalSeparator))
        fractionDigits = AccumulateDigits(reader, accumulator);
    if (reader.Position() == mark)
        return false;
    const int exponent = ReadExponent(reader);
    reader.SkipBlanks();
    if (!reader.AtEnd())
        return false;
    value = ScaleByPowerOfTen(accumulator.Value(), exponent - fractionDigits);
    if (negative)
        value = -value;
    return true;
}

} // namespace

std::optional<long double> ParseRealIfNumber(std::string_view text, char decimalSeparator) {
    // Loading a control word is slow, and callers nearly always run with the program's own.
    const std::uint16_t callerControl = X87ControlWord();
    ClearX87Status();
    if (callerControl != X87MaskedControlWord)
        SetX87ControlWord(X87MaskedControlWord);
    // Keeps the reads of the text, and so the arithmetic on its digits, after the switch.
    asm volatile("" : : : "memory");
    long double value = 0;
    const bool isNumber = ReadReal(text, decimalSeparator, value);
    // Taking the value as an operand keeps the arithmetic ahead of the flag read.
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=a"(status) : "f"(value) : "memory");
    ClearX87Status(status);
    ClearSseStatus();
    if (callerControl != X87MaskedControlWord)
        SetX87ControlWord(callerControl);
    if (!isNumber || (status & (InvalidOperationFlag | OverflowFlag)) != 0)
        return std::nullopt;
    return value;
}

long double ParseReal(std::string_view text, char decimalSeparator) {
    if (const std::optional<long double> value = ParseRealIfNumber(text, decimalSeparator))
        return *value;
    throw ConversionError("'" + std::string(text) + "' は浮動小数点数ではありません");
}

} // namespace viscofit::report

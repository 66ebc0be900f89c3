// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/FloatingPoint.h"
#include "report/NumberConversions.h"
#include "report/PowerOfTen.h"

#include <cstdint>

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
    // The run of digits from the position on.
    std::string_view TakeDigits() {
        const std::size_t start = position_;
        while (!AtEnd() && IsDigit(text_[position_]))
            ++position_;
        return text_.substr(start, position_ - start);
    }
    void SkipBlanks() {
        while (Take(' ')) {
        }
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// Every step is rounded to the extended format, as typed digit by digit.
long double AccumulateDigits(long double value, std::string_view digits) {
    for (const char digit : digits) {
        value = value * 10;
        value = value + (digit - '0');
    }
    return value;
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
    long double accumulator = AccumulateDigits(0, reader.TakeDigits());
    int fractionDigits = 0;
    if (reader.Take(decimalSeparator)) {
        const std::string_view fraction = reader.TakeDigits();
        accumulator = AccumulateDigits(accumulator, fraction);
        fractionDigits = static_cast<int>(fraction.size());
    }
    if (reader.Position() == mark)
        return false;
    const int exponent = ReadExponent(reader);
    reader.SkipBlanks();
    if (!reader.AtEnd())
        return false;
    value = ScaleByPowerOfTen(accumulator, exponent - fractionDigits);
    if (negative)
        value = -value;
    return true;
}

} // namespace

std::optional<long double> ParseRealIfNumber(std::string_view text, char decimalSeparator) {
    // Loading a control word is slow, and callers nearly always run with the program's own.
    const std::uint16_t callerControl = X87ControlWord();
    // A fault flag left by the caller would read as the text's; the others are cleared below.
    ClearX87Faults();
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

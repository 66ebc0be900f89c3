// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/DecimalForm.h"
#include "report/NumberConversions.h"
#include "report/NumberText.h"

#include <algorithm>

namespace viscofit::report {

namespace {

// Lays out the decimal record of a double as text, in fixed or general form. FixedText and
// GeneralText get digits already rounded by ToDecimalForm, let AppendSpecialValue settle
// infinities and NaN, and then choose plain or scientific layout by the exponent. The helpers only
// place digits and zeros, so no rounding happens after the record is made. FormatFixed and
// FormatGeneral return the same characters as a std::string.
constexpr int GeneralPrecision = 15;
constexpr int MinFixedPrecision = 2;
constexpr int MaxExponentWidth = 4;

// "INF", "-INF" or "NAN"; false for a finite value.
bool AppendSpecialValue(NumberText& text, const DecimalForm& form) {
    if (form.Exponent == DecimalForm::InfinityExponent) {
        text += form.Negative ? "-INF" : "INF";
        return true;
    }
    if (form.Exponent == DecimalForm::NanExponent) {
        text += "NAN";
        return true;
    }
    return false;
}

void AppendExponent(NumberText& text, int exponent, int minimumWidth) {
    text += 'E';
    if (exponent < 0)
        text += '-';
    // Negating after the cast to unsigned stays defined even for the smallest int.
    unsigned magnitude = exponent < 0 ? -static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent);
    char reversed[10];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // Pads ahead of the digits: exponent 3 with a minimum width of 2 gives "E03".
    for (int width = count; width < minimumWidth; ++width)
        text += '0';
    while (count > 0)
        text += reversed[--count];
}

void AppendScientific(NumberText& text, const DecimalForm& form, int minimumExponentWidth,
                      char decimalSeparator) {
    const std::string_view digits = form.DigitText();
    if (digits.empty()) {
        text += '0';
        AppendExponent(text, 0, minimumExponentWidth);
        return;
    }
    text += digits[0];
    if (digits.size() > 1) {
        text += decimalSeparator;
        text += digits.substr(1);
    }
    // The record puts the point before its first digit and this layout after it, hence one less:
    // 1234 has Exponent 4 and becomes 1.234E3.
    AppendExponent(text, form.Exponent - 1, minimumExponentWidth);
}

// The first `count` digits from `next` on, '0' beyond the last one; advances `next`.
void AppendDigits(NumberText& text, std::string_view digits, std::size_t& next, int count) {
    for (int i = 0; i < count; ++i)
        text += next < digits.size() ? digits[next++] : '0';
}

} // namespace

NumberText FixedText(double value, int precision, int decimals, char decimalSeparator) {
    precision = std::clamp(precision, MinFixedPrecision, DecimalForm::MaxDigits);
    decimals = std::min(decimals, DecimalForm::MaxDigits);
    const DecimalForm form = ToDecimalForm(value, precision, decimals);
    NumberText text;
    // Must come before the layout, since the marker exponents 32767 and -32768 would otherwise be
    // taken for magnitudes.
    if (AppendSpecialValue(text, form))
        return text;
    if (form.Negative)
        text += '-';
    // More digits before the point than the precision allows: `decimals` now sets the minimum
    // exponent width, or none when above 4. 1234 with precision 2 and 2 decimals gives "1.2E03".
    if (form.Exponent > precision) {
        AppendScientific(text, form, decimals > MaxExponentWidth ? 0 : decimals, decimalSeparator);
        return text;
    }

    const std::string_view digits = form.DigitText();
    std::size_t next = 0;
    if (form.Exponent <= 0)
        text += '0';
    else
        AppendDigits(text, digits, next, form.Exponent);
    if (decimals > 0) {
        text += decimalSeparator;
        // Zeros between the point and the first digit: 0.00123 with 4 decimals has Exponent -2 and
        // digits "12", so two zeros and then "12" give "0.0012".
        const int zeros = form.Exponent < 0 ? std::min(-form.Exponent, decimals) : 0;
        text.append(static_cast<std::size_t>(zeros), '0');
        AppendDigits(text, digits, next, decimals - zeros);
    }
    return text;
}

std::string FormatFixed(double value, int precision, int decimals, char decimalSeparator) {
    return std::string(FixedText(value, precision, decimals, decimalSeparator).View());
}

NumberText GeneralText(double value, char decimalSeparator) {
    const DecimalForm form = ToDecimalForm(value, GeneralPrecision, AnyNumberOfDecimals);
    NumberText text;
    if (AppendSpecialValue(text, form))
        return text;
    if (form.Negative)
        text += '-';
    const std::string_view digits = form.DigitText();
    // 0.0001 has Exponent -3 and stays plain; 0.00001 has -4 and becomes "1E-5".
    if (form.Exponent > GeneralPrecision || form.Exponent < -3) {
        AppendScientific(text, form, 0, decimalSeparator);
    } else if (form.Exponent <= 0) {
        text += '0';
        if (!digits.empty()) {
            text += decimalSeparator;
            text.append(static_cast<std::size_t>(-form.Exponent), '0');
            text += digits;
        }
    } else {
        std::size_t next = 0;
        AppendDigits(text, digits, next, form.Exponent);
        // Digits left over are the fraction; a whole number such as 1200 has none and gets no
        // separator.
        if (next < digits.size()) {
            text += decimalSeparator;
            text += digits.substr(next);
        }
    }
    return text;
}

std::string FormatGeneral(double value, char decimalSeparator) {
    return std::string(GeneralText(value, decimalSeparator).View());
}

} // namespace viscofit::report

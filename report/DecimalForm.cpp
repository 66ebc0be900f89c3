// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/DecimalForm.h"

#include "base/ExtendedBits.h"
#include "report/LeadingDigits.h"

#include <algorithm>
#include <cmath>

namespace viscofit::report {

using namespace viscofit::base;

namespace {

// The first `keep` of the 18 digits of `integer`, rounded half up on the digit after them, with
// no trailing zeros; zero digits when they are all zero. A carry through nines that makes the
// leading digit ten gives the single digit 1 and one more in the exponent.
void KeepDigits(DecimalForm& form, std::uint64_t integer, int keep) {
    std::uint64_t head = KeptDigits(integer, keep);
    if (head == digits::PowersOfTen[static_cast<std::size_t>(keep)]) {
        form.Digits[0] = '1';
        form.DigitCount = 1;
        ++form.Exponent;
        return;
    }
    int count = keep;
    while (count > 0 && head % 10 == 0) {
        head /= 10;
        --count;
    }
    digits::WriteDigits(head, form.Digits.data(), count);
    form.DigitCount = static_cast<std::uint8_t>(count);
}

template <typename Real>
DecimalForm DecimalFormOf(const ExtendedBits& bits, Real magnitude, int precision, int decimals) {
    DecimalForm form;
    const bool negative = (bits.signAndExponent & ExtendedBits::SignBit) != 0;
    if ((bits.signAndExponent & ExtendedBits::ExponentMask) == ExtendedBits::SpecialExponent) {
        if (bits.significand << 1 != 0) {
            form.Exponent = DecimalForm::NanExponent;
        } else {
            form.Exponent = DecimalForm::InfinityExponent;
            form.Negative = negative;
        }
        return form;
    }
    if (bits.significand == 0)
        return form;

    const LeadingDigits leading = LeadingDigitsOf(bits, magnitude);
    int keep = leading.Exponent + decimals;
    if (keep < 0)
        return form;
    keep = std::min({keep, precision, DecimalForm::MaxDigits});
    form.Exponent = static_cast<std::int16_t>(leading.Exponent);
    KeepDigits(form, leading.Integer, keep);
    if (form.DigitCount == 0)
        return form;
    form.Negative = negative;
    return form;
}

} // namespace

DecimalForm ToDecimalForm(long double value, int precision, int decimals) {
    const ExtendedBits bits = BitsOf(value);
    const bool negative = (bits.signAndExponent & ExtendedBits::SignBit) != 0;
    return DecimalFormOf(bits, negative ? -value : value, precision, decimals);
}

DecimalForm ToDecimalForm(double value, int precision, int decimals) {
    return DecimalFormOf(ExtendedBitsOf(value), std::fabs(value), precision, decimals);
}

} // namespace viscofit::report

// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/DecimalForm.h"

#include "base/ExtendedBits.h"
#include "report/PowerOfTen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace viscofit::report {

using namespace viscofit::base;

namespace {

constexpr int ExponentBias = 16383;
constexpr long double TenToThe17 = 1e17L;
constexpr long double TenToThe18 = 1e18L;

// e such that |value| lies in [2^e, 2^(e+1)); value is finite and not zero.
int BinaryExponent(const ExtendedBits& bits) {
    const int biased = bits.signAndExponent & ExtendedBits::ExponentMask;
    if (biased == 0) // denormal: the leading bit sits lower in the significand
        return 1 - ExponentBias - std::countl_zero(bits.significand);
    return biased - ExponentBias;
}

// To an integer, ties to even, under the rounding mode in force (to nearest).
long double RoundToInteger(long double value) {
    asm("frndint" : "+t"(value));
    return value;
}

// An integral value below 2^63 to an integer: exact under any rounding mode, and it leaves the
// control word alone, where a cast sets and restores truncation around the store.
std::uint64_t IntegralToUnsigned(long double integral) {
    std::int64_t result;
    asm("fistpll %0" : "=m"(result) : "t"(integral) : "st");
    return static_cast<std::uint64_t>(result);
}

// "00" to "99", so that the digits come two to a division.
constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The last nine digits of n, leading zeros included.
void WriteNineDigits(std::uint32_t n, char* digits) {
    for (int i = 7; i > 0; i -= 2) {
        std::memcpy(digits + i, &DigitPairs[2 * (n % 100)], 2);
        n /= 100;
    }
    digits[0] = static_cast<char>('0' + n % 10);
}

// The last 18 digits of n, as two halves that do not wait for each other.
void WriteEighteenDigits(std::uint64_t n, char* digits) {
    constexpr std::uint64_t TenToThe9 = 1'000'000'000;
    WriteNineDigits(static_cast<std::uint32_t>(n / TenToThe9), digits);
    WriteNineDigits(static_cast<std::uint32_t>(n % TenToThe9), digits + 9);
}

// Keeps the first `keep` digits and adds one to the last; a 9 that becomes ten is dropped
// and carries into the digit before it.
void RoundUpAt(DecimalForm& form, const char* digits, int keep) {
    int count = keep;
    while (count > 0 && digits[count - 1] == '9')
        --count;
    if (count == 0) {
        form.Digits[0] = '1';
        form.DigitCount = 1;
        ++form.Exponent;
        return;
    }
    std::copy_n(digits, count, form.Digits.begin());
    ++form.Digits[static_cast<std::size_t>(count - 1)];
    form.DigitCount = static_cast<std::uint8_t>(count);
}

} // namespace

DecimalForm ToDecimalForm(long double value, int precision, int decimals) {
    DecimalForm form;
    const ExtendedBits bits = BitsOf(value);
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

    // log10(2) ≈ 19728 / 65536: the estimate is the digit count or one less, except just above
    // a few negative powers of two that lie close below a power of ten (2^-681 and 2^-877 for
    // a double), where it is one more and the integer would start with a zero.
    int exponent = ((BinaryExponent(bits) * 19728) >> 16) + 1;
    const long double magnitude = negative ? -value : value;
    long double integer = RoundToInteger(ScaleByPowerOfTen(magnitude, 18 - exponent));
    if (integer < TenToThe17) {
        --exponent;
        integer = RoundToInteger(ScaleByPowerOfTen(magnitude, 18 - exponent));
    }
    if (integer >= TenToThe18) {
        integer = RoundToInteger(integer / 10.0L);
        ++exponent;
    }
    char digits[DecimalForm::MaxDigits];
    WriteEighteenDigits(IntegralToUnsigned(integer), digits);

    int keep = exponent + decimals;
    if (keep < 0)
        return form;
    keep = std::min({keep, precision, DecimalForm::MaxDigits});
    form.Exponent = static_cast<std::int16_t>(exponent);
    if (keep < DecimalForm::MaxDigits && digits[keep] >= '5') {
        RoundUpAt(form, digits, keep);
    } else {
        while (keep > 0 && digits[keep - 1] == '0')
            --keep;
        if (keep == 0)
            return form;
        std::copy_n(digits, keep, form.Digits.begin());
        form.DigitCount = static_cast<std::uint8_t>(keep);
    }
    form.Negative = negative;
    return form;
}

} // namespace viscofit::report

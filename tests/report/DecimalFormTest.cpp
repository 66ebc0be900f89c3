// SPDX-License-Identifier: GPL-3.0-or-later
// ToDecimalForm against the form it had while every report was pinned: 18 divisions by ten and
// a cast for the digits. The cases cover the values whose digits are hardest to get right.
#include "tests/report/ConversionTestSupport.h"

#include "base/ExtendedBits.h"
#include "base/FloatingPoint.h"
#include "report/DecimalForm.h"
#include "report/PowerOfTen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace viscofit::base;
using namespace viscofit::report;

namespace {

// Compares ToDecimalForm with a slow reference that can be followed step by step. HardValues()
// supplies the inputs, ReferenceDecimalForm() works out the expected form, and SameForm() compares
// the two field by field. The reference rounds to an integer with the x87 instruction frndint,
// which follows the current rounding mode. The floating point status is shared by all of these
// steps, so it has to be cleared right before each conversion under test.
long double ReferenceRoundToInteger(long double value) {
    asm("frndint" : "+t"(value));
    return value;
}

// Scales the magnitude to an integer of 18 digits, splits it, then rounds half up on the decimal
// digits. The result stands for 0.d1d2d3... times 10^Exponent. Rounding looks only at the first
// dropped digit, and the sign is kept apart, so halves move away from zero.
DecimalForm ReferenceDecimalForm(long double value, int precision, int decimals) {
    DecimalForm form;
    const ExtendedBits bits = BitsOf(value);
    const bool negative = (bits.signAndExponent & ExtendedBits::SignBit) != 0;
    if ((bits.signAndExponent & ExtendedBits::ExponentMask) == ExtendedBits::SpecialExponent) {
        // The shift drops the explicit integer bit. An infinity has nothing below it, a NaN does.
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
    const int biased = bits.signAndExponent & ExtendedBits::ExponentMask;
    // A subnormal has no leading bit at the top, so its leading zeros lower the exponent: the
    // smallest has 63 of them, giving -16382 - 63 = -16445.
    const int binaryExponent = biased == 0 ? 1 - 16383 - std::countl_zero(bits.significand) : biased - 16383;
    // 19728 / 65536 is just under log10(2), so the estimate can be one off either way. The two
    // checks on integer below correct it.
    int exponent = ((binaryExponent * 19728) >> 16) + 1;
    const long double magnitude = negative ? -value : value;
    // For 2^-877, about 9.92e-265, the estimate is -263 but the exponent is -264. The integer
    // comes to about 9.92e16, below 1e17, so the scaling is repeated one place lower.
    long double integer = ReferenceRoundToInteger(ScaleByPowerOfTen(magnitude, 18 - exponent));
    if (integer < 1e17L) {
        --exponent;
        integer = ReferenceRoundToInteger(ScaleByPowerOfTen(magnitude, 18 - exponent));
    }
    // For 1000 the estimate is 3, and the integer 1e18 has 19 digits; dividing by ten gives
    // exponent 4. This check comes second because the rescaled integer may also round up to 1e18.
    if (integer >= 1e18L) {
        integer = ReferenceRoundToInteger(integer / 10.0L);
        ++exponent;
    }
    char digits[DecimalForm::MaxDigits];
    auto n = static_cast<std::uint64_t>(integer);
    for (int i = DecimalForm::MaxDigits - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    // The digits before the point plus the decimals wanted: 1234.5678 with two decimals keeps 4 +
    // 2 = 6. Below zero even the first digit lies past the rounding place, so the value becomes
    // zero. At exactly zero the first digit still decides: 0.06 with one decimal becomes 0.1.
    int keep = exponent + decimals;
    if (keep < 0)
        return form;
    keep = std::min({keep, precision, DecimalForm::MaxDigits});
    form.Exponent = static_cast<std::int16_t>(exponent);
    if (keep < DecimalForm::MaxDigits && digits[keep] >= '5') {
        int count = keep;
        // Nines that carry turn into trailing zeros and are dropped: 1299 cut to three digits goes
        // from 129 to 12, then to 13. The digit raised is at most 8, so it cannot overflow.
        while (count > 0 && digits[count - 1] == '9')
            --count;
        if (count == 0) {
            form.Digits[0] = '1';
            form.DigitCount = 1;
            ++form.Exponent;
        } else {
            std::copy_n(digits, count, form.Digits.begin());
            ++form.Digits[static_cast<std::size_t>(count - 1)];
            form.DigitCount = static_cast<std::uint8_t>(count);
        }
    } else {
        while (keep > 0 && digits[keep - 1] == '0')
            --keep;
        // The first digit is never 0, so this happens only when no digit was to be kept. The form
        // then has no digits and no sign, but its Exponent stays set.
        if (keep == 0)
            return form;
        std::copy_n(digits, keep, form.Digits.begin());
        form.DigitCount = static_cast<std::uint8_t>(keep);
    }
    form.Negative = negative;
    return form;
}

// Values whose digits sit at an edge: zeros, the ends of both formats, every power of ten of
// the extended range with its neighbours, halves at every decimal and random bit patterns.
std::vector<long double> HardValues() {
    using Double = std::numeric_limits<double>;
    using Extended = std::numeric_limits<long double>;
    std::vector<long double> values = {
        0.0L,
        -0.0L,
        Extended::infinity(),
        -Extended::infinity(),
        Extended::quiet_NaN(),
        Extended::max(),
        Extended::min(),
        Extended::denorm_min(),
        Double::max(),
        Double::min(),
        Double::denorm_min(),
        0.5L,
        1e18L - 1,
        1e18L,
        1e19L - 1,
        9.5L,
    };
    // These are the outermost powers of ten that the extended format can hold, the lower ones as
    // subnormals.
    for (int n = -4950; n <= 4932; ++n) {
        const long double power = ScaleByPowerOfTen(1.0L, n);
        values.insert(values.end(),
                      {power, std::nextafter(power, 0.0L), std::nextafter(power, Extended::infinity())});
    }
    for (int n = -308; n <= 308; ++n) {
        const double power = std::pow(10.0, n);
        values.insert(values.end(),
                      {power, std::nextafter(power, 0.0), std::nextafter(power, Double::infinity())});
    }
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(24);
    for (int decimals = 0; decimals <= 18; ++decimals)
        for (int i = 0; i < 2000; ++i) {
            const auto whole = static_cast<double>(random() % 100'000'000);
            // 1234.5 / 10^2 is 12.345, a half at the second decimal. As a double it mostly lies
            // slightly above or below, which the digits must show.
            values.push_back((whole + 0.5) / std::pow(10.0, decimals));
        }
    for (int i = 0; i < 500'000; ++i) {
        values.push_back(std::bit_cast<double>(random()));
        long double extended = 0;
        // The integer bit is set because x87 treats patterns without it as invalid operands unless
        // the exponent is zero.
        const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        const auto signAndExponent = static_cast<std::uint16_t>(random());
        std::memcpy(&extended, &significand, sizeof significand);
        std::memcpy(reinterpret_cast<char*>(&extended) + 8, &signAndExponent, sizeof signAndExponent);
        values.push_back(extended);
    }
    return values;
}

// Compares the whole digit array, so places beyond DigitCount must match too.
bool SameForm(const DecimalForm& a, const DecimalForm& b) {
    return a.Exponent == b.Exponent && a.Negative == b.Negative && a.DigitCount == b.DigitCount &&
           a.Digits == b.Digits;
}

// A double takes its own path, from its own bits: it must give the form of the same value as
// an extended one, and neither path may leave a fault flagged behind it.
TEST(DecimalFormTest, DigitsAreThoseOfTheDivisionByTenForm) {
    const int decimalsCases[] = {-400, -3, 0, 1, 2, 4, 9, 18, AnyNumberOfDecimals};
    std::mt19937 random(7);
    int failures = 0;
    const auto check = [&failures](bool same, long double value, int precision, int decimals, bool faulted,
                                   const char* path) {
        // Each failure is counted, but only the first ten are printed.
        if ((!same || faulted) && ++failures <= 10)
            ADD_FAILURE() << path << ' ' << BitsOf(value) << " precision " << precision << " decimals "
                          << decimals << (faulted ? " flagged a fault" : "");
    };
    for (const long double value : HardValues()) {
        const int precision = 2 + static_cast<int>(random() % 17);
        const int decimals = decimalsCases[random() % std::size(decimalsCases)];
        const auto asDouble = static_cast<double>(value);
        // NaN is never equal to itself, so it needs its own test to reach the double path.
        const bool isDouble = static_cast<long double>(asDouble) == value || std::isnan(value);
        // Each value is tried with drawn limits and then with all 18 digits.
        for (const auto& [p, d] : {std::pair{precision, decimals}, std::pair{18, AnyNumberOfDecimals}}) {
            const DecimalForm expected = ReferenceDecimalForm(value, p, d);
            // The reference and the cast to double may have raised flags of their own, which would
            // otherwise be blamed on the conversion.
            ClearFpStatus();
            const bool extendedSame = SameForm(ToDecimalForm(value, p, d), expected);
            check(extendedSame, value, p, d, FpFaultFlagged(), "extended");
            if (!isDouble)
                continue;
            ClearFpStatus();
            const bool doubleSame = SameForm(ToDecimalForm(asDouble, p, d), expected);
            check(doubleSame, value, p, d, FpFaultFlagged(), "double");
        }
    }
    ClearFpStatus();
    EXPECT_EQ(failures, 0);
}

} // namespace

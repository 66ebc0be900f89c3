// SPDX-License-Identifier: GPL-3.0-or-later
// ParseReal against the form it had while every report was pinned: each digit an extended
// multiply and add. The texts lead the value across 2^64, where the digits stop being exact.
#include "tests/report/ConversionTestSupport.h"

#include "report/NumberConversions.h"
#include "report/PowerOfTen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace viscofit::base;
using namespace viscofit::report;

namespace {

// A valid number's value, digit by digit in the extended format; runs under the process's
// default control word, the same as ParseReal's.
long double ReferenceValue(const std::string& text) {
    std::size_t at = 0;
    const bool negative = text[at] == '-';
    if (negative || text[at] == '+')
        ++at;
    long double accumulator = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    for (; at < text.size() && text[at] != 'E'; ++at) {
        if (text[at] == '.') {
            inFraction = true;
            continue;
        }
        accumulator = accumulator * 10;
        accumulator = accumulator + (text[at] - '0');
        fractionDigits += inFraction ? 1 : 0;
    }
    const int exponent = at < text.size() ? std::stoi(text.substr(at + 1)) : 0;
    const long double value = ScaleByPowerOfTen(accumulator, exponent - fractionDigits);
    return negative ? -value : value;
}

std::vector<std::string> Texts() {
    std::vector<std::string> texts = {
        "0",
        "-0",
        "18446744073709551615",
        "18446744073709551616",
        "18446744073709551609",
        "1844674407370955161",
        "1844674407370955160",
        "1844674407370955162",
        "99999999999999999999",
        "000000000000000000000000123",
        "1844674407370955161.9",
        "18446744073709551615.5",
        "9223372036854775808",
        "12345678901234567890123",
        "0.000000000000000000000018446744073709551617",
        "1.8446744073709551617E300",
    };
    std::mt19937_64 random(64);
    for (int i = 0; i < 300'000; ++i) {
        std::string text = random() % 4 == 0 ? "-" : "";
        const auto digits = 1 + random() % 30;
        const auto point = random() % (digits + 2);
        for (std::uint64_t d = 0; d < digits; ++d) {
            if (d == point && d > 0)
                text += '.';
            // Mostly nines and ones to land just on both sides of 2^64.
            const auto pick = random() % 4;
            text += pick == 0 ? '9' : pick == 1 ? '1' : static_cast<char>('0' + random() % 10);
        }
        if (random() % 3 == 0)
            text += "E" + std::to_string(static_cast<int>(random() % 700) - 350);
        texts.push_back(text);
    }
    return texts;
}

TEST(ParseRealBitsTest, ValuesAreThoseOfTheDigitByDigitForm) {
    int failures = 0;
    for (const std::string& text : Texts()) {
        const long double reference = ReferenceValue(text);
        const std::optional<long double> parsed = ParseRealIfNumber(text, '.');
        const bool same = parsed ? BitsOf(*parsed) == BitsOf(reference) : std::isinf(reference);
        if (!same && ++failures <= 10)
            ADD_FAILURE() << text << ": " << BitsOf(reference);
    }
    EXPECT_EQ(failures, 0);
}

} // namespace

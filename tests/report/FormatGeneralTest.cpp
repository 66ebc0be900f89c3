// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/NumberConversions.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace viscofit::report;

namespace {

// Checks the general text form, which has no settings but the separator: up to fifteen significant
// digits, without trailing zeros. The rows sit close to the points where the notation changes and
// where rounding or the exponent estimate is delicate.
struct GeneralCase {
    const char* name;
    double value;
    // Plain notation runs from 0.0001 up to 999999999999999; 0.00001 and 1e15 get an exponent.
    // Trailing zeros go after rounding: 2.2250738585072014e-308 rounds to 2.22507385850720 and is
    // written with fourteen digits.
    const char* expected;
};

// Two values are on either side of the estimate's trouble spot below 10^-264, so an error in
// correcting it would show as a lost digit or a leading zero.
const GeneralCase generalCases[] = {
    {"zero", 0.0, "0"},
    {"negative zero", -0.0, "0"},
    {"whole number", 100, "100"},
    {"negative", -1.5, "-1.5"},
    {"binary noise below 15 digits", 0.30000000000000004, "0.3"},
    {"one third", 1.0 / 3.0, "0.333333333333333"},
    {"two thirds rounds up", 2.0 / 3.0, "0.666666666666667"},
    {"fifteen integer digits rounded", 123456789012345.67, "123456789012346"},
    {"largest without exponent", 999999999999999, "999999999999999"},
    {"10^15", 1e15, "1E15"},
    {"sixteen digits", 1234567890123456, "1.23456789012346E15"},
    {"10^-4", 0.0001, "0.0001"},
    {"below 10^-3 keeps fifteen digits", 0.000123456789012345678, "0.000123456789012346"},
    {"10^-5", 0.00001, "1E-5"},
    {"small", 0.00001234, "1.234E-5"},
    {"small negative", -2.5e-7, "-2.5E-7"},
    {"large", 6.02214076e23, "6.02214076E23"},
    {"largest binary64", 1.7976931348623157e308, "1.79769313486232E308"},
    {"smallest normal binary64", 2.2250738585072014e-308, "2.2250738585072E-308"},
    {"smallest subnormal binary64", 4.9406564584124654e-324, "4.94065645841247E-324"},
    // Just above 2^-877 and 2^-681 the digit count estimated from the binary exponent is one
    // too high; the text still starts with a significant digit and keeps fifteen of them.
    {"2^-877, close below 10^-264", 0x1p-877, "9.9241610332961E-265"},
    {"above 2^-877, below 10^-264", 9.9274077366127177e-265, "9.92740773661272E-265"},
    {"2^-681, close below 10^-205", 0x1p-681, "9.96719495109757E-206"},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), "NAN"},
    {"infinity", std::numeric_limits<double>::infinity(), "INF"},
    {"negative infinity", -std::numeric_limits<double>::infinity(), "-INF"},
};

TEST(FormatGeneral, WritesTheseTexts) {
    // The row name in the message tells which case failed, as the loop goes on after a mismatch.
    for (const GeneralCase& c : generalCases)
        EXPECT_EQ(FormatGeneral(c.value, '.'), c.expected) << c.name;
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/NumberConversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace viscofit::report;

namespace {

// Runs FormatFixed over a table of values and settings and compares the whole text. Together the
// rows mark where plain notation gives way to an exponent, how the limits on digits are applied,
// and when a minus sign disappears. A row stands alone, so a new case needs no other change.
struct FixedCase {
    const char* name;
    double value;
    // Limits the significant digits, with values outside 2 to 18 brought to the nearest end. A
    // number with more integer digits than this gets an exponent, judged after rounding:
    // 999999999999.96 at 12 digits becomes 10^12, which has 13, and so "1E12".
    int precision;
    // Places after the point. Those beyond the precision are filled with zeros: 123456789.0123
    // keeps 12 digits, giving "123456789.0120". A negative count rounds before the point, so -2
    // turns 1234.5 into "1200". In exponent form it sets no decimals, but 3 or 4 pads the exponent
    // to that width, as in "1.5E013".
    int decimals;
    const char* expected;
};

// 2.675 and 1.005 are held just below the written decimals, 0.05, 0.98765 and 99.95 just above.
const FixedCase fixedCases[] = {
    {"whole number", 10, 12, 1, "10.0"},
    {"negative whole number", -10, 12, 1, "-10.0"},
    {"rounds up to the first decimal", 0.05, 12, 1, "0.1"},
    {"rounds down to zero", 0.04, 12, 1, "0.0"},
    {"carry into a new digit", 99.95, 12, 1, "100.0"},
    {"twelve integer digits", 999999999999.4, 12, 1, "999999999999.0"},
    {"four decimals", 1234.5678, 12, 4, "1234.5678"},
    {"four decimals rounded", 0.98765, 12, 4, "0.9877"},
    {"leading zeros after the point", 0.000123, 12, 4, "0.0001"},
    {"decimals beyond the precision", 123456789.0123, 12, 4, "123456789.0120"},
    {"negative two decimals", -1.234, 12, 2, "-1.23"},
    {"half-way rounds away from zero", 0.125, 12, 2, "0.13"},
    {"just below half-way", 2.675, 12, 2, "2.67"},
    {"just below half-way again", 1.005, 12, 2, "1.00"},
    {"negative rounding to zero has no sign", -0.004, 12, 2, "0.00"},
    {"negative rounding away from zero", -0.006, 12, 2, "-0.01"},
    {"negative zero", -0.0, 12, 2, "0.00"},
    {"too many integer digits", 1e12, 12, 2, "1E12"},
    {"too many integer digits, negative", -1234567890123, 12, 2, "-1.23456789012E12"},
    {"exponent at least as wide as the decimals", 1234567890123.4, 12, 4, "1.23456789012E0012"},
    {"rounding carries past twelve digits", 999999999999.96, 12, 1, "1E12"},
    {"scientific with four decimals", 15000000000000, 12, 4, "1.5E0013"},
    {"exponent width three", 15000000000000, 12, 3, "1.5E013"},
    {"no exponent width above four decimals", 15000000000000, 12, 5, "1.5E13"},
    {"largest binary64", 1.7976931348623157e308, 12, 2, "1.79769313486E308"},
    {"no decimals, no separator", 2.5, 12, 0, "3"},
    {"rounds up from below the last decimal", 0.0006, 12, 3, "0.001"},
    {"carry from below one", 0.99996, 12, 4, "1.0000"},
    {"nineteen digits shown", 12345678901.5, 12, 8, "12345678901.50000000"},
    {"twenty digits shown", 123456789012.25, 12, 8, "123456789012.00000000"},
    {"negative decimals round before the point", 1234.5, 12, -2, "1200"},
    {"precision below two counts as two", 123, 1, 1, "1.2E2"},
    {"precision above 18 and decimals above 18 count as 18", 1.0 / 3.0, 30, 25, "0.333333333333333315"},
    {"smallest subnormal at 18 decimals", 4.9406564584124654e-324, 12, 18, "0.000000000000000000"},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), 12, 2, "NAN"},
    {"negative NaN has no sign", -std::numeric_limits<double>::quiet_NaN(), 12, 2, "NAN"},
    {"infinity", std::numeric_limits<double>::infinity(), 12, 4, "INF"},
    {"negative infinity", -std::numeric_limits<double>::infinity(), 3, 0, "-INF"},
};

TEST(FormatFixed, WritesTheseTexts) {
    // The message adds both settings, because some rows share a value and differ only in these.
    for (const FixedCase& c : fixedCases)
        EXPECT_EQ(FormatFixed(c.value, c.precision, c.decimals, '.'), c.expected)
            << c.name << " (p = " << c.precision << ", d = " << c.decimals << ")";
}

} // namespace

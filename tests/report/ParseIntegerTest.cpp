// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/NumberConversions.h"

#include <gtest/gtest.h>

#include <string>

using namespace viscofit::report;

namespace {

// Pins down which texts ParseInteger takes and which it refuses, and what the refusal says.
// Accepted rows compare the value; rejected rows must throw ConversionError with the full message.
// Both loops catch the exception per row, so one bad row does not hide those after it.
struct AcceptedCase {
    const char* name;
    const char* text;
    // Hexadecimal digits give a 32-bit pattern, so "$FFFFFFFF" is -1, while decimal digits must
    // lie within the signed range.
    std::int32_t expected;
};

// The smallest value is written as -2147483647 - 1 because 2147483648 does not fit in an int.
// Negating the pattern $80000000 gives the same value again.
const AcceptedCase acceptedCases[] = {
    {"plain", "12", 12},
    {"leading blank", " 12", 12},
    {"plus", "+7", 7},
    {"minus", "-8", -8},
    {"leading zeros", "007", 7},
    {"lone zero", "0", 0},
    {"negative zero", "-0", 0},
    {"dollar prefix", "$1F", 31},
    {"x prefix, lower-case digits", "x1f", 31},
    {"0X prefix", "0X1F", 31},
    {"0x prefix", "0x12", 18},
    {"dollar count", "$12", 18},
    {"x count", "x12", 18},
    {"negative hexadecimal", "-$10", -16},
    {"all bits set", "$FFFFFFFF", -1},
    {"leading hexadecimal zeros are free", "$000000000000001", 1},
    {"negated smallest pattern", "-$80000000", -2147483647 - 1},
    {"largest", "2147483647", 2147483647},
    {"smallest", "-2147483648", -2147483647 - 1},
    {"largest with plus", "+2147483647", 2147483647},
};

TEST(ParseInteger, AcceptsTheseTexts) {
    for (const AcceptedCase& c : acceptedCases) {
        try {
            EXPECT_EQ(ParseInteger(c.text), c.expected) << c.name << ": '" << c.text << "'";
        } catch (const ConversionError& error) {
            ADD_FAILURE() << c.name << ": '" << c.text << "' rejected: " << error.what();
        }
    }
}

struct RejectedCase {
    const char* name;
    const char* text;
};

// The decimal limits are met in two ways: 2147483648 goes over with its last digit, whereas in
// 2147483650 the first nine digits, 214748365, already exceed 214748364, a tenth of the largest
// value.
const RejectedCase rejectedCases[] = {
    {"empty", ""},
    {"blanks only", "  "},
    {"trailing blank", "12 "},
    {"plus alone", "+"},
    {"minus alone", "-"},
    {"blank after the sign", "- 5"},
    {"two signs", "+-5"},
    {"decimal separator", "1.0"},
    {"exponent", "1e2"},
    {"nine hexadecimal digits", "$100000000"},
    {"prefix without digits", "$"},
    {"0x without digits", "0x"},
    {"not a hexadecimal digit", "$1G"},
    {"one past the largest", "2147483648"},
    {"one past the largest with plus", "+2147483648"},
    {"one past the smallest", "-2147483649"},
    {"ten digits above the append limit", "2147483650"},
    {"eleven digits", "21474836470"},
    {"leading tab", "\t1"},
    {"full-width digit", "\xEF\xBC\x91"},
};

TEST(ParseInteger, RejectsTheseTextsNamingThem) {
    for (const RejectedCase& c : rejectedCases) {
        try {
            const std::int32_t value = ParseInteger(c.text);
            ADD_FAILURE() << c.name << ": '" << c.text << "' accepted as " << value;
        } catch (const ConversionError& error) {
            // The message quotes the text exactly as given, blanks included, so an empty input
            // shows as two quotes.
            EXPECT_EQ(std::string(error.what()), "'" + std::string(c.text) + "' は整数ではありません")
                << c.name;
        }
    }
}

} // namespace

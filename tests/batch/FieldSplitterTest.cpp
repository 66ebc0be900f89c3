// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/FieldSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace viscofit::batch;

namespace {

// commaSeparates is false where the comma is the decimal separator, so that "1,5" stays one field.
struct SplitCase {
    const char* name;
    std::string line;
    bool commaSeparates;
    std::vector<std::string_view> fields;
};

// A run of blanks separates once, while each tab, semicolon or separating comma counts by itself,
// and blanks next to one are dropped with it. So "1  \t\t3" has an empty field between its two
// tabs.
const SplitCase splitCases[] = {
    {"tabs", "1\t2\t3", true, {"1", "2", "3"}},
    {"runs of blanks, around the line too", "  1  2   3  ", true, {"1", "2", "3"}},
    {"blanks around semicolons and tabs belong to them", "1 ; 2 \t 3", true, {"1", "2", "3"}},
    {"two separators leave an empty field", "1;;3", true, {"1", "", "3"}},
    {"blanks before two tabs", "1  \t\t3", true, {"1", "", "3"}},
    {"a separator first leaves an empty field", ";1", true, {"", "1"}},
    {"commas separate", "1,2 , 3", true, {"1", "2", "3"}},
    {"commas are decimal separators", "1,5;2,5\t3", false, {"1,5", "2,5", "3"}},
    {"empty fields at the end are dropped", "1;2;;\t", true, {"1", "2"}},
    {"separators alone", " ;\t; ", true, {}},
    {"empty line", "", true, {}},
    {"bytes above 127 are text",
     "\xC2\xB0"
     "C\t\xFF;x",
     false,
     {"\xC2\xB0"
      "C",
      "\xFF", "x"}},
};

TEST(SplitFields, SplitsTheseLinesIntoTheseFields) {
    // The vector starts out filled and is reused for every case, so SplitFields has to replace
    // what it holds, not add to it.
    std::vector<std::string_view> fields = {"left from an earlier line"};
    for (const SplitCase& c : splitCases) {
        SplitFields(c.line, c.commaSeparates, fields);
        EXPECT_EQ(fields, c.fields) << c.name;
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/BatchHelp.h"
#include "batch/BatchManual.h"
#include "batch/BatchOptionTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace viscofit::batch;

namespace {

using Arguments = std::vector<std::string>;

// The usage error of arguments, empty when they are taken.
std::string UsageProblem(const Arguments& arguments) {
    // Only a UsageError becomes text; another exception type would escape into the calling test
    // and fail it there.
    try {
        ParseBatchOptions(arguments);
        return {};
    } catch (const UsageError& error) {
        return error.what();
    }
}

// A value the option does not take is refused by the option itself, not as an unknown option.
bool Found(const Arguments& arguments) {
    const std::string problem = UsageProblem(arguments);
    // The value "x" may still be refused for its content, since many options want a number or a
    // fixed word. Only the two messages that show the name or its value went unrecognised count as
    // not found.
    return !problem.starts_with("unknown option") && !problem.ends_with("needs a value");
}

// --plot is a switch and, as --plot=FILE, takes a value.
bool HasValueForm(std::string_view longName) {
    const auto rows = BatchOptionTable();
    // The whole table is searched because a long name can stand in two rows, one for the switch
    // and one for the form with a value.
    return std::any_of(rows.begin(), rows.end(), [longName](const BatchOption& option) {
        return option.longName == longName && option.value != OptionValue::None;
    });
}

// Every form a row shows in --help reaches that row; a switch takes no value.
TEST(OptionTable, EveryOptionIsFoundInTheFormsItsRowGives) {
    for (const BatchOption& option : BatchOptionTable()) {
        const std::string longName(option.longName);
        const std::string shortName(option.shortName);
        switch (option.value) {
        case OptionValue::None:
            EXPECT_EQ(UsageProblem({longName, "in"}), "") << longName;
            // A name that also has a row with a value accepts "=x" through that other row, so
            // refusal is expected of pure switches only.
            if (!HasValueForm(option.longName)) {
                EXPECT_EQ(UsageProblem({longName + "=x", "in"}), "unknown option '" + longName + "=x'");
            }
            if (!shortName.empty()) {
                EXPECT_EQ(UsageProblem({shortName, "in"}), "") << shortName;
                EXPECT_EQ(UsageProblem({shortName + "x", "in"}), "unknown option '" + shortName + "x'");
            }
            break;
        case OptionValue::Separate:
            EXPECT_TRUE(Found({longName, "x", "in"})) << longName;
            EXPECT_TRUE(Found({longName + "=x", "in"})) << longName;
            // The option stands last here, as an argument behind it would be taken for its value.
            // The message uses ShownOptionName, which need not be the long name.
            EXPECT_EQ(UsageProblem({"in", longName}),
                      "option '" + std::string(ShownOptionName(option)) + "' needs a value");
            if (!shortName.empty()) {
                EXPECT_TRUE(Found({shortName, "x", "in"})) << shortName;
                EXPECT_TRUE(Found({shortName + "x", "in"})) << shortName;
            }
            break;
        case OptionValue::AttachedOnly:
            EXPECT_TRUE(Found({longName + "=x", "in"})) << longName;
            break;
        }
    }
}

// The key pairs a name with whether it takes a value, so --plot may appear once as a switch and
// once with a value. Separate and AttachedOnly count as the same form, and a second row of either
// kind makes insert return false.
TEST(OptionTable, NoTwoRowsShareANameInTheSameForm) {
    std::set<std::pair<std::string_view, bool>> seen;
    for (const BatchOption& option : BatchOptionTable()) {
        const bool takesValue = option.value != OptionValue::None;
        EXPECT_TRUE(seen.insert({option.longName, takesValue}).second) << option.longName;
        if (!option.shortName.empty()) {
            EXPECT_TRUE(seen.insert({option.shortName, takesValue}).second) << option.shortName;
        }
        // A short name is a dash and one character, or absent.
        EXPECT_TRUE(option.shortName.empty() || option.shortName.size() == 2) << option.shortName;
        // A value name is present exactly when the option takes a value.
        EXPECT_EQ(option.valueName.empty(), option.value == OptionValue::None) << option.longName;
    }
}

TEST(ProgramValues, AreFilledInByName) {
    const ProgramValue values[] = {{"ROWS", "8"}, {"BYTES", "255"}};
    EXPECT_EQ(FillInValues("at least @ROWS@ rows, @BYTES@ bytes a field", values),
              "at least 8 rows, 255 bytes a field");
    EXPECT_EQ(FillInValues("no names", values), "no names");
    EXPECT_THROW(FillInValues("@COLUMNS@", values), std::invalid_argument);
    // An @ without a partner throws too, so a text cannot contain a single literal @.
    EXPECT_THROW(FillInValues("a lone @ sign", values), std::invalid_argument);
}

// A value named wrongly in a row would throw where --help or the manual page is made.
TEST(ProgramValues, EveryTextOfTheTableNamesKnownValues) {
    std::string help;
    // The assertion ends the test on a throw; otherwise help would stay empty and the search for @
    // below would pass on nothing.
    ASSERT_NO_THROW(help = BatchHelpText());
    EXPECT_EQ(help.find('@'), std::string::npos);
    std::string entries;
    ASSERT_NO_THROW(entries = ManualOptionEntries() + ManualExitStatusEntries());
    EXPECT_EQ(entries.find('@'), std::string::npos);
}

} // namespace

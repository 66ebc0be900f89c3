// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RequestedInformation.h"
#include "base/ProgramVersion.h"

#include <gtest/gtest.h>

#include <string>

using namespace viscofit::base;
using namespace viscofit::ui;

namespace {

// Runs a table of argument lists through RequestedInformation and checks whether a text comes back
// and how it starts. The first argument that is exactly --help or --version decides; with neither,
// the result is empty.
TEST(RequestedInformation, TheFirstHelpOrVersionIsPrintedAndEveryOtherArgumentIgnored) {
    const std::string version = std::string("viscofit ") + ProgramVersion + "\n";
    const std::string help = "Usage: viscofit [--help | --version]\n";
    struct Case {
        const char* name;
        std::vector<std::string_view> arguments;
        std::optional<std::string> printedStart;
    } const cases[] = {
        {"no arguments", {}, std::nullopt},
        {"help", {"--help"}, help},
        {"version", {"--version"}, version},
        {"after ignored ones", {"data.txt", "-platform", "xcb", "--version"}, version},
        {"the first of the two", {"--version", "--help"}, version},
        {"only ignored ones", {"-h", "-v", "--versions", "--help=x", "-", "--"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> printed = RequestedInformation(c.arguments);
        // Stops the test on a mismatch, so that the expected text below is read only where there
        // is one.
        ASSERT_EQ(printed.has_value(), c.printedStart.has_value()) << c.name;
        if (printed) {
            // Only the start is compared, so the help may go on after its usage line.
            EXPECT_EQ(printed->substr(0, c.printedStart->size()), *c.printedStart) << c.name;
        }
    }
}

} // namespace

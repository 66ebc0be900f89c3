// SPDX-License-Identifier: GPL-3.0-or-later
// Names in the Save File Name field that a user could neither see nor type again.
#include "ui/SaveFileName.h"

#include <gtest/gtest.h>

#include <string>

using namespace viscofit::ui;

namespace {

// Puts a table of names through IsMalformedSaveFileName and compares its verdicts. Visible text
// passes, blanks, folder parts and Japanese included, while control characters, a line separator,
// broken UTF-8 and U+FFFD are refused.
TEST(SaveFileName, RefusesNamesNoUserCouldSeeOrTypeAgain) {
    const struct {
        const char* name;
        // The names are UTF-8 bytes: NEL is the pair C2 85, and E5 A0 are the first two of the
        // three bytes of 報.
        std::string text;
        bool malformed;
    } cases[] = {
        {"the default", "result.txt", false},
        {"a folder part and a blank", "runs/sample 12.txt", false},
        {"Japanese and a degree sign", "報告 280℃.txt", false},
        {"a line break", "result\n.txt", true},
        {"a carriage return", "result.txt\r", true},
        {"a tab", "\tresult.txt", true},
        {"ESC of a terminal's order", "result\x1b[2J.txt", true},
        {"DEL", "result\x7f.txt", true},
        {"a C1 control, NEL", "result\xC2\x85.txt", true},
        {"the line separator U+2028", "result\xE2\x80\xA8.txt", true},
        {"a byte that is not UTF-8", "result\xFF.txt", true},
        {"half a character", "result\xE5\xA0.txt", true},
        {"U+FFFD, what pasted bytes that were no text become", "result\xEF\xBF\xBD.txt", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsMalformedSaveFileName(c.text), c.malformed) << c.name;
}

} // namespace

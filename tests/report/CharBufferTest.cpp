// SPDX-License-Identifier: GPL-3.0-or-later
// A character buffer holds what is appended to it up to its end, where what does not fit is dropped.
#include "report/NumberText.h"

#include <gtest/gtest.h>

using namespace viscofit::report;

namespace {

CharBuffer<8> Short(std::string_view text) {
    CharBuffer<8> buffer;
    buffer += text;
    return buffer;
}

TEST(CharBufferTest, HoldsItsCharactersAndDropsWhatDoesNotFit) {
    CharBuffer<40> roomy;
    roomy.append(3, ' ');
    roomy += Short("12,5").View();
    roomy.append(20, '0');
    roomy += Short("7").View();
    EXPECT_EQ(roomy.View(), "   12,5000000000000000000007");

    CharBuffer<24> tight;
    tight += std::string_view("0123456789012345678");
    tight.append(2, ' ');
    tight += Short("abcdef").View();
    EXPECT_EQ(tight.View(), "0123456789012345678  abc");
    tight.append(1, ' ');
    EXPECT_EQ(tight.View().size(), 24U);
}

} // namespace

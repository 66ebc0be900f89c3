// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed-size copies of a character buffer must never show beyond its characters, and must
// give way to plain copies near its end, where what does not fit is dropped.
#include "report/NumberText.h"

#include <gtest/gtest.h>

using namespace viscofit::report;

namespace {

CharBuffer<8> Short(std::string_view text) {
    CharBuffer<8> buffer;
    buffer += text;
    return buffer;
}

TEST(CharBufferTest, CopiesOnlyTheCharactersWithRoomOrWithout) {
    CharBuffer<40> roomy;
    roomy.append(3, ' ');
    roomy += Short("12,5");
    roomy.append(20, '0');
    roomy += Short("7");
    EXPECT_EQ(roomy.View(), "   12,5000000000000000000007");

    CharBuffer<24> tight;
    tight += std::string_view("0123456789012345678");
    tight.append(2, ' ');
    tight += Short("abcdef");
    EXPECT_EQ(tight.View(), "0123456789012345678  abc");
    tight.append(1, ' ');
    EXPECT_EQ(tight.View().size(), 24U);
}

} // namespace

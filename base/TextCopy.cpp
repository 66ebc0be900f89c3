// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/TextCopy.h"

#include <algorithm>

void TextCopy::Assign(std::string_view text) {
    std::size_t length = text.size();
    if (length > Capacity) {
        length = Capacity;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0u) == 0x80u)
            --length;
    }
    std::copy_n(text.data(), length, chars_.data());
    length_ = static_cast<std::uint8_t>(length);
}

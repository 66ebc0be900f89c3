// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace viscofit::base {

struct Utf8Character {
    char32_t code = 0;
    // 0 where the text does not start with a character.
    std::size_t length = 0;
};

// The character that text starts with, where it starts with well-formed UTF-8: no overlong
// form, no surrogate, nothing past U+10FFFF.
Utf8Character FirstUtf8Character(std::string_view text);

// U+0000..U+001F, U+007F and U+0080..U+009F, which a terminal obeys rather than shows.
constexpr bool IsControlCharacter(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

} // namespace viscofit::base

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/Utf8Character.h"

namespace viscofit::base {

// Decodes by the range of the lead byte, which sets the length, and returns length 0 for empty,
// truncated or malformed text.
Utf8Character FirstUtf8Character(std::string_view text) {
    if (text.empty())
        return {};
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The size test comes first, so a character cut off by the end of the text is refused without
    // reading past it.
    const auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    const auto bits = [&](std::size_t i) { return static_cast<char32_t>(byte(i) & 0x3F); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    // C0 and C1 could only encode values below 0x80. C3 A9 gives 3 << 6 | 0x29 = 0xE9.
    if (lead >= 0xC2 && lead <= 0xDF && continuation(1))
        return {static_cast<char32_t>(lead & 0x1F) << 6 | bits(1), 2};
    if (lead >= 0xE0 && lead <= 0xEF && continuation(1) && continuation(2)) {
        const bool overlong = lead == 0xE0 && byte(1) < 0xA0;
        const bool surrogate = lead == 0xED && byte(1) >= 0xA0;
        if (overlong || surrogate)
            return {};
        return {static_cast<char32_t>(lead & 0x0F) << 12 | bits(1) << 6 | bits(2), 3};
    }
    if (lead >= 0xF0 && lead <= 0xF4 && continuation(1) && continuation(2) && continuation(3)) {
        // F0 90 80 80 is U+10000, the first value that needs four bytes.
        const bool overlong = lead == 0xF0 && byte(1) < 0x90;
        const bool beyond = lead == 0xF4 && byte(1) >= 0x90;
        if (overlong || beyond)
            return {};
        return {static_cast<char32_t>(lead & 0x07) << 18 | bits(1) << 12 | bits(2) << 6 | bits(3), 4};
    }
    return {};
}

} // namespace viscofit::base

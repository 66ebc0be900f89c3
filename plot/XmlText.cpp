// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/XmlText.h"

namespace viscofit::plot {

namespace {

// Makes any bytes fit for XML text or a quoted attribute: EscapeXmlText takes one UTF-8 sequence
// at a time, as measured by Utf8SequenceLength, and copies it, escapes it or puts U+FFFD in its
// place.
constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of text, 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte unchecked, so text must not be empty; the caller's loop ensures that.
    const unsigned char lead = byte(0);
    std::size_t length;
    // The range allowed for the second byte, the one byte whose limits depend on the lead.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0 a lower byte would be an overlong form, and after F4 a higher one would exceed
        // U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so a sequence cut off at the end is rejected before its missing
    // bytes are read.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    // U+FFFE and U+FFFF are not XML characters either.
    if (length == 3 && lead == 0xEF && byte(1) == 0xBF && byte(2) >= 0xBE)
        return 0;
    return length;
}

} // namespace

std::string EscapeXmlText(std::string_view text) {
    std::string escaped;
    while (!text.empty()) {
        const char c = text[0];
        const std::size_t length = Utf8SequenceLength(text);
        if (length == 0) {
            escaped += Replacement;
            // Dropping a single byte lets reading resume at the next one: E2 82 41 gives two
            // replacements and then A.
            text.remove_prefix(1);
            continue;
        }
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            // XML 1.0 allows no control characters below 0x20 but tab, line feed and carriage
            // return, not even as escapes.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                escaped += Replacement;
            else
                escaped += text.substr(0, length);
        }
        text.remove_prefix(length);
    }
    return escaped;
}

} // namespace viscofit::plot

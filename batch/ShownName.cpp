// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/ShownName.h"

namespace viscofit::batch {

namespace {

void AppendOctal(std::string& shown, unsigned char byte) {
    shown += '\\';
    shown += static_cast<char>('0' + (byte >> 6));
    shown += static_cast<char>('0' + ((byte >> 3) & 7));
    shown += static_cast<char>('0' + (byte & 7));
}

// The length of the UTF-8 sequence of a printable character that starts text, or 0.
std::size_t PrintableSequence(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    const unsigned char lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF && continuation(1))
        return lead == 0xC2 && byte(1) < 0xA0 ? 0 : 2; // U+0080..U+009F are the C1 controls
    if (lead >= 0xE0 && lead <= 0xEF && continuation(1) && continuation(2)) {
        const bool overlong = lead == 0xE0 && byte(1) < 0xA0;
        const bool surrogate = lead == 0xED && byte(1) >= 0xA0;
        return overlong || surrogate ? 0 : 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4 && continuation(1) && continuation(2) && continuation(3)) {
        const bool overlong = lead == 0xF0 && byte(1) < 0x90;
        const bool beyond = lead == 0xF4 && byte(1) >= 0x90;
        return overlong || beyond ? 0 : 4;
    }
    return 0;
}

} // namespace

std::string ShownName(std::string_view name) {
    std::string shown;
    shown.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte >= 0x80) {
            if (const std::size_t length = PrintableSequence(name.substr(i)); length > 0) {
                shown.append(name.substr(i, length));
                i += length;
            } else {
                AppendOctal(shown, byte);
                ++i;
            }
            continue;
        }
        switch (byte) {
        case '\\':
            shown += "\\\\";
            break;
        case '\a':
            shown += "\\a";
            break;
        case '\b':
            shown += "\\b";
            break;
        case '\t':
            shown += "\\t";
            break;
        case '\n':
            shown += "\\n";
            break;
        case '\v':
            shown += "\\v";
            break;
        case '\f':
            shown += "\\f";
            break;
        case '\r':
            shown += "\\r";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F)
                AppendOctal(shown, byte);
            else
                shown += static_cast<char>(byte);
        }
        ++i;
    }
    return shown;
}

} // namespace viscofit::batch

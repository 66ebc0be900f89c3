// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/ShownName.h"

#include "base/Utf8Character.h"

namespace viscofit::batch {

using namespace viscofit::base;

namespace {

// Walks the text once from left to right. A byte from 0x80 up is tried as the start of a UTF-8
// sequence, which is copied whole when printable; otherwise that one byte goes out in octal. ASCII
// passes through a switch that picks a letter escape, an octal one or the byte itself. Octal takes
// three digits even for small values, so 0x1B gives \033 and a digit after it cannot be read as
// part of the escape.
void AppendOctal(std::string& shown, unsigned char byte) {
    shown += '\\';
    shown += static_cast<char>('0' + (byte >> 6));
    shown += static_cast<char>('0' + ((byte >> 3) & 7));
    shown += static_cast<char>('0' + (byte & 7));
}

// The length of the UTF-8 sequence of a printable character that starts text, or 0.
std::size_t PrintableSequence(std::string_view text) {
    const Utf8Character character = FirstUtf8Character(text);
    // A C1 control is well-formed UTF-8, yet gives 0 so that its bytes are escaped singly: U+0085
    // becomes \302\205.
    return IsControlCharacter(character.code) ? 0 : character.length;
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
                // Only one byte is passed over, so a valid sequence right after a stray byte is
                // still found.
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/TextCopy.h"

#include <algorithm>

namespace viscofit::base {

namespace {

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

// The length of the sequence a lead byte starts; 0 for a byte that starts none.
std::size_t SequenceLength(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    if ((value & 0xE0u) == 0xC0u)
        return 2;
    if ((value & 0xF0u) == 0xE0u)
        return 3;
    if ((value & 0xF8u) == 0xF0u)
        return 4;
    return 0;
}

// Where a cut at `length` leaves no part of a character behind: the start of a well-formed
// sequence that reaches past the cut, or the cut itself. Stray continuation bytes and
// truncated sequences are not characters and are cut as they come.
std::size_t WholeCharacterCut(std::string_view text, std::size_t length) {
    if (length >= text.size() || !IsContinuation(text[length]))
        return length;
    for (std::size_t back = 1; back <= 3 && back <= length; ++back) {
        const std::size_t start = length - back;
        if (IsContinuation(text[start]))
            continue;
        const std::size_t sequence = SequenceLength(text[start]);
        const bool straddles =
            sequence > back && start + sequence <= text.size() &&
            std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start) + 1,
                        text.begin() + static_cast<std::ptrdiff_t>(start + sequence), IsContinuation);
        return straddles ? start : length;
    }
    return length;
}

} // namespace

void TextCopy::Assign(std::string_view text) {
    Keep(text, std::min(text.size(), Capacity));
}

void TextCopy::AssignWholeCharacters(std::string_view text) {
    Keep(text, WholeCharacterCut(text, std::min(text.size(), Capacity)));
}

void TextCopy::Keep(std::string_view text, std::size_t length) {
    std::copy_n(text.data(), length, chars_.data());
    length_ = static_cast<std::uint8_t>(length);
}

} // namespace viscofit::base

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace viscofit::base {

// A text of at most 255 bytes that carries its own length.
class TextCopy {
public:
    static constexpr std::size_t Capacity = 255;

    // Keeps the first 255 bytes of a longer text, whatever they are: a character split by the
    // cut stays split, and the text is read as it was cut.
    void Assign(std::string_view text);
    // As Assign, but a UTF-8 character that the cut would split is left out whole, so that the
    // text never ends in half a character. Bytes that are not UTF-8 are cut like any others.
    void AssignWholeCharacters(std::string_view text);

    std::string_view View() const { return {chars_.data(), length_}; }
    std::uint8_t Length() const { return length_; }
    bool Empty() const { return length_ == 0; }

private:
    void Keep(std::string_view text, std::size_t length);

    std::uint8_t length_ = 0;
    std::array<char, Capacity> chars_{};
};

} // namespace viscofit::base

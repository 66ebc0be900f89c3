// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// A text of at most 255 bytes that carries its own length. A longer text keeps its first
// 255 bytes, cut back to the start of a UTF-8 character so that no character is split.
class TextCopy {
public:
    static constexpr std::size_t Capacity = 255;

    void Assign(std::string_view text);
    std::string_view View() const { return {chars_.data(), length_}; }
    std::uint8_t Length() const { return length_; }
    bool Empty() const { return length_ == 0; }

private:
    std::uint8_t length_ = 0;
    std::array<char, Capacity> chars_{};
};

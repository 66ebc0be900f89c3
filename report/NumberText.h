// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace viscofit::report {

// Characters built without allocating; a write past the end is dropped.
template <std::size_t Capacity> class CharBuffer {
public:
    CharBuffer& operator+=(char c) {
        if (size_ < chars_.size())
            chars_[size_++] = c;
        return *this;
    }
    CharBuffer& operator+=(std::string_view text) {
        const std::size_t count = std::min(text.size(), chars_.size() - size_);
        std::memcpy(chars_.data() + size_, text.data(), count);
        size_ += count;
        return *this;
    }
    void append(std::size_t count, char c) {
        count = std::min(count, chars_.size() - size_);
        std::memset(chars_.data() + size_, c, count);
        size_ += count;
    }
    void clear() { size_ = 0; }
    std::string_view View() const { return {chars_.data(), size_}; }

private:
    std::array<char, Capacity> chars_;
    std::size_t size_ = 0;
};

// The characters of one number. The longest is a fixed text of 18 digits on each side of the
// separator, with its sign.
using NumberText = CharBuffer<64>;

// The characters of FormatFixed and FormatGeneral, for a caller that lays them into text of
// its own.
NumberText FixedText(double value, int precision, int decimals, char decimalSeparator);
NumberText GeneralText(double value, char decimalSeparator);

} // namespace viscofit::report

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/TextCopy.h"

#include <string>
#include <string_view>
#include <utility>

namespace viscofit::base {

// A TextCopy that takes only the bytes it keeps, for records of many rows: the same cut at
// TextCopy::Capacity bytes, without the fixed 255-byte array.
class CompactTextCopy {
public:
    void Assign(std::string_view text) { text_.assign(text.substr(0, TextCopy::Capacity)); }
    // A text that is kept whole is moved in, not copied.
    void Assign(std::string&& text) {
        if (text.size() > TextCopy::Capacity)
            text.resize(TextCopy::Capacity);
        text_ = std::move(text);
    }

    std::string_view View() const { return text_; }
    bool Empty() const { return text_.empty(); }

private:
    std::string text_;
};

} // namespace viscofit::base

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/TextCopy.h"

#include <string>
#include <string_view>

namespace viscofit::base {

// A TextCopy that takes only the bytes it keeps, for records of many rows: the same cut at
// TextCopy::Capacity bytes, without the fixed 255-byte array.
class CompactTextCopy {
public:
    void Assign(std::string_view text) { text_.assign(text.substr(0, TextCopy::Capacity)); }

    std::string_view View() const { return text_; }
    bool Empty() const { return text_.empty(); }

private:
    std::string text_;
};

} // namespace viscofit::base

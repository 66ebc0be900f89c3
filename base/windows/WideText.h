// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows speaks UTF-16; the program's texts and names are UTF-8. Bytes that are not UTF-8, and
// halves of UTF-16 pairs, become U+FFFD instead of failing.

#include <string>
#include <string_view>

namespace viscofit::base {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

} // namespace viscofit::base

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/windows/WideText.h"

#include <windows.h>

#include <climits>

namespace viscofit::base {

// Each conversion calls Windows twice, first for the length and then to fill a string of just that
// size.
std::wstring WideFromUtf8(std::string_view text) {
    // Windows takes the length as an int and fails on 0, so empty text never reaches it.
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int bytes = static_cast<int>(text.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), bytes, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), bytes, wide.data(), length);
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int units = static_cast<int>(text.size());
    // Bytes are counted here, not characters: a euro sign, one UTF-16 unit, takes 3. The size is
    // passed in, so no closing null is counted.
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), units, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

} // namespace viscofit::base

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/SystemLocale.h"

#include "base/windows/WideText.h"

#include <windows.h>

#include <io.h>
#include <iterator>

namespace viscofit::base {

// Asks Windows for the user's decimal separator and whether a descriptor is a console that takes
// UTF-8.
std::string UserDecimalPoint() {
    wchar_t point[LOCALE_NAME_MAX_LENGTH];
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, point,
                                         static_cast<int>(std::size(point)));
    // The length counts the closing null: a comma gives 2, an empty text 1 and a failure 0.
    if (length <= 1)
        return {};
    return Utf8FromWide(std::wstring_view(point, static_cast<std::size_t>(length - 1)));
}

bool IsUtf8Terminal(int descriptor) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
    DWORD mode = 0;
    // GetConsoleMode fails for a file or pipe, so redirected output gives false whatever the code
    // page.
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0 &&
           ::GetConsoleOutputCP() == CP_UTF8;
}

} // namespace viscofit::base

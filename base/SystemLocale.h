// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the user's settings say about numbers and text, as the operating system answers
// (base/posix/, base/windows/).

#include <string>

namespace viscofit::base {

// The decimal separator of the user's numeric settings, empty when they cannot be read: the
// bytes of the locale's own character set on POSIX, UTF-8 on Windows.
std::string UserDecimalPoint();

// Whether the descriptor is a terminal that shows UTF-8: on POSIX a terminal under a UTF-8
// locale, on Windows a console whose output code page is UTF-8.
bool IsUtf8Terminal(int descriptor);

} // namespace viscofit::base

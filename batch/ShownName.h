// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace viscofit::batch {

// A file name (or any outside text) as a message shows it: control characters written as C
// escapes as `ls -b` writes them (\n, \t, \033, ...), a backslash doubled, and bytes that are
// not UTF-8, or that encode a C1 control character, in octal. So a name can neither end a
// message line early nor send the terminal an escape sequence; any other text shows as it is.
std::string ShownName(std::string_view name);

} // namespace viscofit::batch

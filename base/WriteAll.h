// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace viscofit::base {

// Writes every byte to the descriptor, resuming after short writes and interruptions.
// 0 when done, else the error number of the write that failed.
int WriteAll(int descriptor, std::string_view bytes);

} // namespace viscofit::base

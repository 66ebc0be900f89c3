// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window program takes no arguments. --help and --version only print and exit, before any
// window or display is touched; any other argument is ignored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace viscofit::ui {

// What to print for the first --help or --version among the arguments after the program name;
// nothing when the window is to open.
std::optional<std::string> RequestedInformation(const std::vector<std::string_view>& arguments);

} // namespace viscofit::ui

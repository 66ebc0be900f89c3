// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File names are byte strings inside the program: on POSIX the system's own bytes, on Windows
// UTF-8 for the system's UTF-16 names. These make paths of them and back, never failing
// (base/posix/, base/windows/).

#include <filesystem>
#include <string>
#include <string_view>

namespace viscofit::base {

std::filesystem::path PathOf(std::string_view name);
std::string NameOf(const std::filesystem::path& path);

} // namespace viscofit::base

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/FileNames.h"

namespace viscofit::base {

// Converts between names and paths without re-encoding: a POSIX path holds plain bytes.
std::filesystem::path PathOf(std::string_view name) {
    return std::filesystem::path(name);
}

std::string NameOf(const std::filesystem::path& path) {
    return path.native();
}

} // namespace viscofit::base

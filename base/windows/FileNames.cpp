// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/FileNames.h"

#include "base/windows/WideText.h"

namespace viscofit::base {

// Converts between UTF-8 names and paths, whose native text on Windows is UTF-16, so no code page
// comes between.
std::filesystem::path PathOf(std::string_view name) {
    return std::filesystem::path(WideFromUtf8(name));
}

std::string NameOf(const std::filesystem::path& path) {
    return Utf8FromWide(path.native());
}

} // namespace viscofit::base

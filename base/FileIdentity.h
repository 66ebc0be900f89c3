// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which file a name reaches, so that two names of one file (links, other routes, on Windows
// other cases) are known for the same file (base/posix/, base/windows/).

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace viscofit::base {

struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;

    auto operator<=>(const FileIdentity&) const = default;
};

// The identity of the file that the name reaches, links followed; nothing when there is none.
std::optional<FileIdentity> IdentityOf(const std::string& name);

} // namespace viscofit::base

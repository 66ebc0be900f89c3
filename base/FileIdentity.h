// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which file a name reaches, so that two names of one file (links, other routes, on Windows
// other cases) are known for the same file (base/posix/, base/windows/).

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace viscofit::base {

struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;

    auto operator<=>(const FileIdentity&) const = default;
};

// The identity of the file that the name reaches, links followed; nothing when there is none.
std::optional<FileIdentity> IdentityOf(const std::string& name);

// What a name stands for: the identity of the file it reaches, and whether there is nothing at
// all at the name, not even a link (never said on Windows).
struct NameLookup {
    std::optional<FileIdentity> identity;
    bool nothingThere = false;
};
NameLookup LookUpName(const std::string& name);

// LookUpName for each name, in order. Where many names share a folder whose file system tells
// names apart by their bytes, the folder is read once and a name it does not hold is known to
// have nothing there without a look of its own (Linux); every other name is looked up alone.
std::vector<NameLookup> LookUpNames(const std::vector<std::string>& names);

} // namespace viscofit::base

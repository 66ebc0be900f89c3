// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/FileIdentity.h"

namespace viscofit::base {

// Looks the names up one after another, so each result stands at its name's index, duplicates
// included.
std::vector<NameLookup> LookUpNames(const std::vector<std::string>& names) {
    std::vector<NameLookup> lookups;
    lookups.reserve(names.size());
    for (const std::string& name : names)
        lookups.push_back(LookUpName(name));
    return lookups;
}

} // namespace viscofit::base

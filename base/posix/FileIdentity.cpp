// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/FileIdentity.h"

#include <sys/stat.h>

namespace viscofit::base {

// Identifies a file by device and inode; stat follows links, so a link shares its target's
// identity.
std::optional<FileIdentity> IdentityOf(const std::string& name) {
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

} // namespace viscofit::base

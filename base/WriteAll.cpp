// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace viscofit::base {

int WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

} // namespace viscofit::base

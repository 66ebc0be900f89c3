// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/WriteAll.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace viscofit::base {

namespace {

// Windows' write() counts in an unsigned int; no single write asks for more than this.
constexpr std::size_t LargestWrite = std::size_t{1} << 30;

} // namespace

int WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto size = static_cast<unsigned>(std::min(bytes.size(), LargestWrite));
        const ssize_t written = ::write(descriptor, bytes.data(), size);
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

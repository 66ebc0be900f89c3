// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/InputFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace viscofit::batch {

struct InputFile::Handle {
    int descriptor = -1;
};

InputFile::InputFile() : handle_(std::make_unique<Handle>()) {}

InputFile::~InputFile() {
    if (handle_->descriptor >= 0)
        ::close(handle_->descriptor);
}

// A folder that opens fails at its first read with EISDIR; one that does not is told by its status.
bool InputFile::Open(const std::string& name) {
    handle_->descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    failed_ = handle_->descriptor < 0;
    error_ = failed_ ? errno : 0;
    struct stat status {};
    if (failed_ && ::stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        error_ = EISDIR;
    return !failed_;
}

std::size_t InputFile::Read(char* data, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(handle_->descriptor, data, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR) {
            failed_ = true;
            error_ = errno;
            return 0;
        }
    }
}

} // namespace viscofit::batch

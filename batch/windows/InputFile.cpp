// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/InputFile.h"

#include "base/FileNames.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace viscofit::batch {

using namespace viscofit::base;

// Reads a file's bytes in blocks through a binary std::ifstream kept in Handle, with Open to
// succeed before Read and both leaving the outcome in failed_ and error_.
struct InputFile::Handle {
    std::ifstream stream;
};

InputFile::InputFile() : handle_(std::make_unique<Handle>()) {}

InputFile::~InputFile() = default;

// A folder would open and read as empty.
bool InputFile::Open(const std::string& name) {
    std::error_code ignored;
    if (std::filesystem::is_directory(PathOf(name), ignored)) {
        failed_ = true;
        error_ = EISDIR;
        return false;
    }
    errno = 0;
    handle_->stream.open(PathOf(name), std::ios::binary);
    failed_ = !handle_->stream;
    error_ = failed_ ? errno : 0;
    return !failed_;
}

std::size_t InputFile::Read(char* data, std::size_t size) {
    errno = 0;
    handle_->stream.read(data, static_cast<std::streamsize>(size));
    // Meeting the end sets eofbit and failbit but not badbit, so a short block is no failure: with
    // 10 bytes left, a size of 64 returns 10, and the next call 0.
    if (handle_->stream.bad()) {
        failed_ = true;
        error_ = errno;
    }
    return static_cast<std::size_t>(handle_->stream.gcount());
}

} // namespace viscofit::batch

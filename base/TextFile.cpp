// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/TextFile.h"

#include "base/IoError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

bool WriteAll(int descriptor, const char* data, std::size_t size, int& error) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

TextFile::~TextFile() {
    Abandon();
}

TextFile& TextFile::operator=(TextFile&& other) noexcept {
    if (this != &other) {
        Abandon();
        name_ = std::move(other.name_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        isStandardOutput_ = other.isStandardOutput_;
        ioResult_ = std::exchange(other.ioResult_, 0);
        buffer_ = other.buffer_;
        buffered_ = std::exchange(other.buffered_, 0);
    }
    return *this;
}

void TextFile::Bind(std::string_view name) {
    Abandon();
    name_.assign(name);
    isStandardOutput_ = false;
    ioResult_ = 0;
    buffered_ = 0;
}

void TextFile::Rewrite() {
    if (ioResult_ != 0)
        return;
    if (name_.empty()) {
        if (::fcntl(STDOUT_FILENO, F_GETFD) < 0) {
            Fail(IoCode::InvalidHandle);
            return;
        }
        descriptor_ = STDOUT_FILENO;
        isStandardOutput_ = true;
        return;
    }
    // Open without truncating first, so that a file another writer holds is left intact.
    const int descriptor = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        Fail(IoCodeFromErrno(errno, IoAction::CreateOrEnter));
        return;
    }
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(descriptor, F_OFD_SETLK, &lock) < 0 && errno != EINVAL && errno != ENOLCK) {
        ::close(descriptor);
        Fail(IoCode::SharingViolation);
        return;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && ::ftruncate(descriptor, 0) < 0) {
        const int error = errno;
        ::close(descriptor);
        Fail(IoCodeFromErrno(error, IoAction::CreateOrEnter));
        return;
    }
    descriptor_ = descriptor;
}

void TextFile::Write(std::string_view text) {
    if (ioResult_ != 0)
        return;
    if (descriptor_ < 0) {
        Fail(IoCode::FileNotOpen);
        return;
    }
    for (char c : text) {
        buffer_[buffered_++] = c;
        if (buffered_ == BufferSize) {
            Flush();
            if (ioResult_ != 0)
                return;
        }
    }
}

void TextFile::WriteLineEnd() {
    Write("\r\n");
    if (isStandardOutput_ && ioResult_ == 0)
        Flush();
}

void TextFile::Close() {
    if (ioResult_ != 0)
        return;
    if (descriptor_ < 0) {
        Fail(IoCode::FileNotOpen);
        return;
    }
    Flush();
    if (isStandardOutput_) {
        descriptor_ = -1;
        return;
    }
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) < 0 && ioResult_ == 0 && errno != EINTR)
        Fail(IoCodeFromErrno(errno, IoAction::Open));
}

void TextFile::Abandon() {
    if (descriptor_ >= 0 && !isStandardOutput_)
        ::close(descriptor_);
    descriptor_ = -1;
    buffered_ = 0;
}

int TextFile::TakeIoResult() {
    const int result = ioResult_;
    ioResult_ = 0;
    return result;
}

void TextFile::Flush() {
    int error = 0;
    if (buffered_ > 0 && !WriteAll(descriptor_, buffer_.data(), buffered_, error))
        Fail(IoCodeFromErrno(error, IoAction::Open));
    buffered_ = 0;
}

void TextFile::Fail(int code) {
    ioResult_ = code;
}

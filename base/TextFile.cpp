// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/TextFile.h"

#include "base/IoError.h"
#include "base/WriteAll.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace viscofit::base {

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
        whole_ = other.whole_;
        keepStandardOutput_ = other.keepStandardOutput_;
        wholeText_ = std::move(other.wholeText_);
        standardOutputText_ = std::move(other.standardOutputText_);
        replacement_ = std::move(other.replacement_);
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
    if (whole_) {
        if (const int code = replacement_.Create(name_); code != 0) {
            Fail(code);
            return;
        }
        descriptor_ = replacement_.Descriptor();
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
    // Truncating an empty file would cost a flush to disk at close for nothing.
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        ::ftruncate(descriptor, 0) < 0) {
        const int error = errno;
        ::close(descriptor);
        Fail(IoCodeFromErrno(error, IoAction::CreateOrEnter));
        return;
    }
    descriptor_ = descriptor;
}

void TextFile::Write(std::string_view text) {
    if (!ReadyForOutput())
        return;
    if (whole_) {
        wholeText_.append(text);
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
    if (isStandardOutput_ && !whole_ && ioResult_ == 0)
        Flush();
}

void TextFile::Close() {
    if (!ReadyForOutput())
        return;
    if (whole_) {
        CloseWhole();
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
    if (descriptor_ >= 0 && !isStandardOutput_ && !whole_)
        ::close(descriptor_);
    replacement_.Discard();
    wholeText_.clear();
    descriptor_ = -1;
    buffered_ = 0;
}

int TextFile::TakeIoResult() {
    const int result = ioResult_;
    ioResult_ = 0;
    return result;
}

void TextFile::CloseWhole() {
    descriptor_ = -1;
    if (isStandardOutput_ && keepStandardOutput_) {
        standardOutputText_.append(wholeText_);
    } else if (isStandardOutput_) {
        if (const int error = WriteAll(STDOUT_FILENO, wholeText_); error != 0)
            Fail(IoCodeFromErrno(error, IoAction::Open));
    } else if (const int error = WriteAll(replacement_.Descriptor(), wholeText_); error != 0) {
        replacement_.Discard();
        Fail(IoCodeFromErrno(error, IoAction::Open));
    } else if (const int code = replacement_.Commit(); code != 0) {
        Fail(code);
    }
    wholeText_.clear();
}

void TextFile::Flush() {
    if (buffered_ > 0) {
        if (const int error = WriteAll(descriptor_, std::string_view(buffer_.data(), buffered_)); error != 0)
            Fail(IoCodeFromErrno(error, IoAction::Open));
    }
    buffered_ = 0;
}

// False while a result is pending; a file that is not open makes one.
bool TextFile::ReadyForOutput() {
    if (ioResult_ != 0)
        return false;
    if (descriptor_ < 0) {
        Fail(IoCode::FileNotOpen);
        return false;
    }
    return true;
}

void TextFile::Fail(int code) {
    ioResult_ = code;
}

} // namespace viscofit::base

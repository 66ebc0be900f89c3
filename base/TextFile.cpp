// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/TextFile.h"

#include "base/IoError.h"
#include "base/ProcessEnvironment.h"
#include "base/WriteAll.h"

#include <unistd.h>
#include <utility>

namespace viscofit::base {

// Text takes one of two paths: through the fixed buffer to the descriptor, or into wholeText_
// until Close. The descriptor is borrowed from replacement_ or is standard output, so the code
// here only drops it by setting -1 and leaves closing to replacement_. Fail records a result that
// stops Rewrite, Write and Close until TakeIoResult or Bind clears it. The order is Bind, Rewrite,
// writes, Close; an object destroyed before Close discards its temporary file.
TextFile::~TextFile() {
    Abandon();
}

TextFile& TextFile::operator=(TextFile&& other) noexcept {
    if (this != &other) {
        Abandon();
        name_ = std::move(other.name_);
        // The source then reads as closed: a Write to it reports FileNotOpen instead of reaching
        // the descriptor moved here.
        descriptor_ = std::exchange(other.descriptor_, -1);
        isStandardOutput_ = other.isStandardOutput_;
        ioResult_ = std::exchange(other.ioResult_, 0);
        lastFailure_ = std::exchange(other.lastFailure_, {});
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
    lastFailure_ = {};
    buffered_ = 0;
}

void TextFile::Rewrite() {
    if (ioResult_ != 0)
        return;
    if (name_.empty()) {
        // Checked here so that a closed standard output fails at Rewrite, not at some later flush.
        if (const int error = StandardOutputError(); error != 0) {
            Fail({.code = IoCode::InvalidHandle, .error = error});
            return;
        }
        descriptor_ = STDOUT_FILENO;
        isStandardOutput_ = true;
        return;
    }
    // A report of the window's 40 rows takes about 3.4 KB: it is gathered without growing.
    if (whole_)
        wholeText_.reserve(4096);
    const WithoutTemporary withoutTemporary =
        whole_ ? WithoutTemporary::Fail : WithoutTemporary::WriteInPlace;
    if (const IoFailure failure = replacement_.Create(name_, withoutTemporary)) {
        Fail(failure);
        return;
    }
    descriptor_ = replacement_.Descriptor();
}

void TextFile::Write(std::string_view text) {
    if (!ReadyForOutput())
        return;
    // In place, the old bytes must survive until Close, so nothing may go out early.
    if (whole_ || replacement_.InPlace()) {
        wholeText_.append(text);
        return;
    }
    for (char c : text) {
        buffer_[buffered_++] = c;
        // Flushing as soon as the buffer is full keeps the index in range: 130 bytes into an empty
        // buffer write 128 and leave 2.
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
    if (replacement_.InPlace()) {
        CloseInPlace();
        return;
    }
    Flush();
    descriptor_ = -1;
    if (isStandardOutput_)
        return;
    // A failed last flush must not reach Commit, which would put a truncated file over the old
    // one.
    if (ioResult_ != 0)
        replacement_.Discard();
    else if (const IoFailure failure = replacement_.Commit())
        Fail(failure);
}

void TextFile::Abandon() {
    replacement_.Discard();
    wholeText_.clear();
    descriptor_ = -1;
    buffered_ = 0;
}

int TextFile::TakeIoResult() {
    return std::exchange(ioResult_, 0);
}

void TextFile::CloseWhole() {
    descriptor_ = -1;
    // Texts of successive files are appended one after another until TakeStandardOutput.
    if (isStandardOutput_ && keepStandardOutput_) {
        standardOutputText_.append(wholeText_);
    } else if (isStandardOutput_) {
        if (const int error = WriteAll(STDOUT_FILENO, wholeText_); error != 0)
            Fail(IoFailureFromErrno(error, IoAction::Open));
    } else if (const int error = WriteAll(replacement_.Descriptor(), wholeText_); error != 0) {
        replacement_.Discard();
        Fail(IoFailureFromErrno(error, IoAction::Open));
    } else if (const IoFailure failure = replacement_.Commit()) {
        Fail(failure);
    }
    wholeText_.clear();
}

void TextFile::CloseInPlace() {
    descriptor_ = -1;
    IoFailure failure = replacement_.WriteInPlace(wholeText_);
    // With no temporary name, Commit renames nothing and only closes the file.
    if (!failure)
        failure = replacement_.Commit();
    if (failure) {
        replacement_.Discard();
        Fail(failure);
    }
    wholeText_.clear();
}

void TextFile::Flush() {
    if (buffered_ > 0) {
        if (const int error = WriteAll(descriptor_, std::string_view(buffer_.data(), buffered_)); error != 0)
            Fail(IoFailureFromErrno(error, IoAction::Open));
    }
    // Emptied even after a failure: those bytes are dropped, not retried, and the next index
    // starts at 0.
    buffered_ = 0;
}

// False while a result is pending; a file that is not open makes one.
bool TextFile::ReadyForOutput() {
    // Tested first, so that FileNotOpen does not replace an earlier failure.
    if (ioResult_ != 0)
        return false;
    if (descriptor_ < 0) {
        Fail({.code = IoCode::FileNotOpen});
        return false;
    }
    return true;
}

void TextFile::Fail(const IoFailure& failure) {
    ioResult_ = failure.code;
    lastFailure_ = failure;
}

} // namespace viscofit::base

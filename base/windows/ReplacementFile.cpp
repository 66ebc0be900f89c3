// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ReplacementFile.h"

#include "base/TemporaryFiles.h"
#include "base/WriteAll.h"
#include "base/windows/WideText.h"

#include <windows.h>

#include <atomic>
#include <fcntl.h>
#include <io.h>
#include <utility>

namespace viscofit::base {

namespace {

// The codes of creating and replacing a file are Windows' own, the numbers the I/O messages
// are chosen by.
IoFailure LastError() {
    const auto error = static_cast<int>(::GetLastError());
    return {.code = error, .error = error};
}

// While the program holds a file, others may read it but not write it.
HANDLE OpenForWriting(const std::string& name, DWORD disposition) {
    return ::CreateFileW(WideFromUtf8(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The descriptor the writers write through, owning the handle from now on; -1 when there is none
// to give, and the handle is closed.
int DescriptorOf(HANDLE handle) {
    const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (descriptor < 0)
        ::CloseHandle(handle);
    return descriptor;
}

std::string FolderPrefix(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    if (separator != std::string::npos)
        return path.substr(0, separator + 1);
    // "D:name" is the name in the current folder of drive D.
    return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string();
}

bool IsLink(const std::string& name) {
    const DWORD attributes = ::GetFileAttributesW(WideFromUtf8(name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The path of the file an open handle reaches, links followed.
std::string FinalPath(HANDLE file) {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), 0);
    if (length >= path.size()) {
        path.resize(length);
        length = ::GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), 0);
    }
    path.resize(length < path.size() ? length : 0);
    return Utf8FromWide(path);
}

std::atomic<unsigned> serial = 0;

} // namespace

IoFailure ReplacementFile::Create(const std::string& name, WithoutTemporary withoutTemporary) {
    Discard();
    target_ = name;
    const HANDLE existing = OpenForWriting(name, OPEN_EXISTING);
    if (existing == INVALID_HANDLE_VALUE) {
        const IoFailure failure = LastError();
        if (failure.code != ERROR_FILE_NOT_FOUND)
            return failure;
        // A link whose file is missing: only writing in place follows it, to create the file.
        if (IsLink(name)) {
            if (withoutTemporary == WithoutTemporary::WriteInPlace)
                return OpenInPlace();
            return IoFailureFromRefusal(FileRefusal::DanglingLink);
        }
    } else {
        const DWORD kind = ::GetFileType(existing);
        // The link stays, and the file it reaches is replaced.
        if (kind == FILE_TYPE_DISK && IsLink(name)) {
            if (std::string final = FinalPath(existing); !final.empty())
                target_ = std::move(final);
        }
        existing_ = DescriptorOf(existing);
        if (existing_ < 0)
            return {.code = IoCode::TooManyOpenFiles};
        if (kind == FILE_TYPE_PIPE) {
            CloseAll();
            return IoFailureFromRefusal(FileRefusal::NotARegularFile);
        }
        // A device such as NUL or a console is written directly.
        if (kind != FILE_TYPE_DISK) {
            descriptor_ = std::exchange(existing_, -1);
            return {};
        }
    }

    const std::string prefix =
        FolderPrefix(target_) + ".viscofit-" + std::to_string(::GetCurrentProcessId()) + "-";
    HANDLE temporary = INVALID_HANDLE_VALUE;
    IoFailure failure;
    do {
        temporaryName_ = prefix + std::to_string(++serial) + ".tmp";
        TemporaryFiles::Add(temporaryName_);
        temporary = OpenForWriting(temporaryName_, CREATE_NEW);
        failure = LastError();
        if (temporary == INVALID_HANDLE_VALUE)
            TemporaryFiles::Forget(temporaryName_);
    } while (temporary == INVALID_HANDLE_VALUE && failure.code == ERROR_FILE_EXISTS);
    if (temporary == INVALID_HANDLE_VALUE) {
        temporaryName_.clear();
        if (withoutTemporary == WithoutTemporary::WriteInPlace)
            return OpenInPlace();
        CloseAll();
        return failure;
    }
    descriptor_ = DescriptorOf(temporary);
    if (descriptor_ < 0) {
        Discard();
        return {.code = IoCode::TooManyOpenFiles};
    }
    return {};
}

// The file itself is written: an existing one, already open, keeps its bytes until WriteInPlace;
// else the name is created, through a link to nothing as well (Windows follows links when it
// opens a file).
IoFailure ReplacementFile::OpenInPlace() {
    if (existing_ < 0) {
        const HANDLE file = OpenForWriting(target_, OPEN_ALWAYS);
        if (file == INVALID_HANDLE_VALUE)
            return LastError();
        existing_ = DescriptorOf(file);
        if (existing_ < 0)
            return {.code = IoCode::TooManyOpenFiles};
    }
    descriptor_ = std::exchange(existing_, -1);
    inPlace_ = true;
    return {};
}

// Growing the file to its new size first takes its room on the disk.
IoFailure ReplacementFile::WriteInPlace(std::string_view bytes) {
    const __int64 oldSize = ::_filelengthi64(descriptor_);
    const auto size = static_cast<__int64>(bytes.size());
    const auto noRoom = [](int error) {
        return IoFailure{.code = IoCodeFromErrno(error, IoAction::Open),
                         .error = error,
                         .refusal = FileRefusal::NoRoomInPlace};
    };
    if (oldSize < 0)
        return noRoom(errno);
    if (size > oldSize) {
        if (const errno_t error = ::_chsize_s(descriptor_, size); error != 0) {
            ::_chsize_s(descriptor_, oldSize);
            return noRoom(error);
        }
    }
    if (::_lseeki64(descriptor_, 0, SEEK_SET) < 0)
        return IoFailureFromErrno(errno, IoAction::Open);
    if (const int error = WriteAll(descriptor_, bytes); error != 0)
        return IoFailureFromErrno(error, IoAction::Open);
    if (size < oldSize) {
        if (const errno_t error = ::_chsize_s(descriptor_, size); error != 0)
            return IoFailureFromErrno(error, IoAction::Open);
    }
    return {};
}

IoFailure ReplacementFile::Commit() {
    const bool closed = ::_close(std::exchange(descriptor_, -1)) == 0;
    const int error = errno;
    // The old file is let go only now: MoveFileEx cannot replace a file that is open.
    CloseAll();
    if (!closed) {
        Discard();
        return IoFailureFromErrno(error, IoAction::Open);
    }
    if (!temporaryName_.empty())
        TemporaryFiles::BeforePuttingInPlace();
    if (!temporaryName_.empty() &&
        ::MoveFileExW(WideFromUtf8(temporaryName_).c_str(), WideFromUtf8(target_).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        const IoFailure failure = LastError();
        Discard();
        return failure;
    }
    TemporaryFiles::Forget(std::exchange(temporaryName_, {}));
    return {};
}

void ReplacementFile::Discard() {
    CloseAll();
    if (!temporaryName_.empty()) {
        ::DeleteFileW(WideFromUtf8(temporaryName_).c_str());
        TemporaryFiles::Forget(temporaryName_);
    }
    temporaryName_.clear();
}

void ReplacementFile::CloseAll() {
    if (descriptor_ >= 0)
        ::_close(std::exchange(descriptor_, -1));
    if (existing_ >= 0)
        ::_close(std::exchange(existing_, -1));
    inPlace_ = false;
}

} // namespace viscofit::base

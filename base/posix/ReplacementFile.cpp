// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ReplacementFile.h"

#include "base/TemporaryFiles.h"
#include "base/posix/FolderWalk.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace viscofit::base {

namespace {

IoFailure CreateFailure(int error) {
    return IoFailureFromErrno(error, IoAction::CreateOrEnter);
}

IoFailure NoRoomInPlace(int error) {
    return {.code = IoCodeFromErrno(error, IoAction::Open),
            .error = error,
            .refusal = FileRefusal::NoRoomInPlace};
}

// The folder for the *at calls: the current folder where none is held open.
int At(int folder) {
    return folder < 0 ? AT_FDCWD : folder;
}

// Another writer that honours advisory locks keeps the file, as for writing it in place.
bool LockForWriting(int descriptor) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(descriptor, F_OFD_SETLK, &lock) == 0 || errno == EINVAL || errno == ENOLCK;
}

std::string LastComponent(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// The walk's folder, for the file to keep open: -1 for the current folder.
int HeldFolder(FolderWalk& walk) {
    const int folder = walk.TakeFolder();
    return folder == AT_FDCWD ? -1 : folder;
}

// Writing could block (a pipe or a socket without a reader) or reach a disk under its file system.
bool RefusedKind(mode_t mode) {
    return S_ISFIFO(mode) || S_ISSOCK(mode) || S_ISBLK(mode);
}

// Makes a new temporary file in the folder walked to, which is in `folder` now; the error where
// none can be made.
int CreateTemporary(const FolderWalk& walk, int folder, std::string& temporaryName, int& descriptor) {
    static unsigned serial = 0;
    const std::string prefix = ".viscofit-" + std::to_string(::getpid()) + "-";
    int error = 0;
    do {
        const std::string name = prefix + std::to_string(++serial) + ".tmp";
        temporaryName = walk.PathOf(name);
        TemporaryFiles::Add(temporaryName);
        descriptor = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        error = errno;
        if (descriptor < 0)
            TemporaryFiles::Forget(temporaryName);
    } while (descriptor < 0 && error == EEXIST);
    return descriptor < 0 ? error : 0;
}

int WriteAllAt(int descriptor, std::string_view bytes) {
    for (off_t offset = 0; !bytes.empty();) {
        const ssize_t written = ::pwrite(descriptor, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return 0;
}

// The error where the file-size limit would stop a file of that size.
int FileSizeLimitError(std::size_t size) {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur)
        return EFBIG;
    return 0;
}

} // namespace

IoFailure ReplacementFile::Create(const std::string& name, WithoutTemporary withoutTemporary) {
    Discard();
    FolderWalk walk;
    if (const IoFailure failure = walk.Find(name))
        return failure;
    bool followed = false;
    if (const IoFailure failure = walk.FollowLinks(followed)) {
        // A link into a folder that does not exist leads to nothing as well.
        if (followed && failure.error == ENOENT && withoutTemporary == WithoutTemporary::Fail)
            return IoFailureFromRefusal(FileRefusal::DanglingLink);
        return failure;
    }
    target_ = walk.Name();
    struct stat status = walk.Status();
    const bool nothingThere = walk.LookError() == ENOENT;
    folder_ = HeldFolder(walk);
    if (nothingThere && followed) {
        // A link to nothing: written in place, its file is made, as opening the name would.
        if (withoutTemporary == WithoutTemporary::WriteInPlace)
            return OpenInPlace();
        CloseAll();
        return IoFailureFromRefusal(FileRefusal::DanglingLink);
    }

    mode_t mode = 0666;
    if (!nothingThere) {
        if (RefusedKind(status.st_mode)) {
            CloseAll();
            return IoFailureFromRefusal(FileRefusal::NotARegularFile);
        }
        // Not blocking, and not following a link put there since the look above.
        existing_ =
            ::openat(At(folder_), target_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (existing_ < 0 && errno != ENOENT) {
            const int error = errno;
            CloseAll();
            // A pipe or a socket put there since the look above, without a reader.
            if (error == ENXIO)
                return IoFailureFromRefusal(FileRefusal::NotARegularFile);
            return CreateFailure(error);
        }
        if (existing_ >= 0) {
            if (!LockForWriting(existing_)) {
                CloseAll();
                return {.code = IoCode::SharingViolation};
            }
            if (::fstat(existing_, &status) != 0 || !S_ISREG(status.st_mode)) {
                if (!S_ISCHR(status.st_mode)) {
                    CloseAll();
                    return IoFailureFromRefusal(FileRefusal::NotARegularFile);
                }
                ::fcntl(existing_, F_SETFL, ::fcntl(existing_, F_GETFL) & ~O_NONBLOCK);
                descriptor_ = std::exchange(existing_, -1);
                return {};
            }
            mode = status.st_mode & 07777;
        }
    }

    if (const int error = CreateTemporary(walk, At(folder_), temporaryName_, descriptor_); error != 0) {
        temporaryName_.clear();
        if (withoutTemporary == WithoutTemporary::WriteInPlace)
            return OpenInPlace();
        CloseAll();
        return CreateFailure(error);
    }
    // The replaced file's permissions carry over; a new one gets those the umask leaves.
    if (existing_ >= 0)
        ::fchmod(descriptor_, mode);
    return {};
}

// The file itself is written: an existing one, already open and locked, keeps its bytes until
// WriteInPlace; else the name is created.
IoFailure ReplacementFile::OpenInPlace() {
    if (existing_ < 0) {
        existing_ = ::openat(At(folder_), target_.c_str(),
                             O_WRONLY | O_CREAT | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (existing_ < 0) {
            const int error = errno;
            CloseAll();
            return CreateFailure(error);
        }
        if (!LockForWriting(existing_)) {
            CloseAll();
            return {.code = IoCode::SharingViolation};
        }
    }
    ::fcntl(existing_, F_SETFL, ::fcntl(existing_, F_GETFL) & ~O_NONBLOCK);
    descriptor_ = std::exchange(existing_, -1);
    inPlace_ = true;
    return {};
}

IoFailure ReplacementFile::WriteInPlace(std::string_view bytes) {
    if (const int error = FileSizeLimitError(bytes.size()); error != 0)
        return NoRoomInPlace(error);
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0)
        return NoRoomInPlace(errno);
    // The blocks of the whole file, those of the old bytes included (a sparse file has holes).
    if (!bytes.empty()) {
        if (const int error = ::posix_fallocate(descriptor_, 0, static_cast<off_t>(bytes.size()));
            error != 0) {
            // What the reservation added is taken off again.
            ::ftruncate(descriptor_, status.st_size);
            return NoRoomInPlace(error);
        }
    }
    if (const int error = WriteAllAt(descriptor_, bytes); error != 0)
        return IoFailureFromErrno(error, IoAction::Open);
    if (static_cast<off_t>(bytes.size()) < status.st_size &&
        ::ftruncate(descriptor_, static_cast<off_t>(bytes.size())) < 0)
        return IoFailureFromErrno(errno, IoAction::Open);
    return {};
}

IoFailure ReplacementFile::Commit() {
    int error = 0;
    if (::close(std::exchange(descriptor_, -1)) < 0 && errno != EINTR)
        error = errno;
    if (error == 0 && !temporaryName_.empty()) {
        TemporaryFiles::BeforePuttingInPlace();
        if (::renameat(At(folder_), LastComponent(temporaryName_).c_str(), At(folder_), target_.c_str()) < 0)
            error = errno;
    }
    if (error != 0) {
        Discard();
        return IoFailureFromErrno(error, IoAction::Open);
    }
    TemporaryFiles::Forget(std::exchange(temporaryName_, {}));
    CloseAll();
    return {};
}

void ReplacementFile::Discard() {
    if (!temporaryName_.empty()) {
        ::unlinkat(At(folder_), LastComponent(temporaryName_).c_str(), 0);
        TemporaryFiles::Forget(temporaryName_);
    }
    temporaryName_.clear();
    CloseAll();
}

void ReplacementFile::CloseAll() {
    if (descriptor_ >= 0)
        ::close(std::exchange(descriptor_, -1));
    if (existing_ >= 0)
        ::close(std::exchange(existing_, -1));
    if (folder_ >= 0)
        ::close(std::exchange(folder_, -1));
    inPlace_ = false;
}

} // namespace viscofit::base

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ReplacementFile.h"

#include "base/TemporaryFiles.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace viscofit::base {

namespace {

IoFailure CreateFailure(int error) {
    return IoFailureFromErrno(error, IoAction::CreateOrEnter);
}

// Another writer that honours advisory locks keeps the file, as for writing it in place.
bool LockForWriting(int descriptor) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(descriptor, F_OFD_SETLK, &lock) == 0 || errno == EINVAL || errno == ENOLCK;
}

std::string FolderPrefix(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The rule of the kernel's protected_symlinks, which is off on some machines: in a folder that
// everyone may write and whose sticky bit is set, only a link of the user's own or of the
// folder's owner is followed.
bool MayFollowLink(const std::string& name, const struct stat& link) {
    const std::string prefix = FolderPrefix(name);
    struct stat folder {};
    if (::stat(prefix.empty() ? "." : prefix.c_str(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// Writing could block (a pipe or a socket without a reader) or reach a disk under its file system.
bool RefusedKind(mode_t mode) {
    return S_ISFIFO(mode) || S_ISSOCK(mode) || S_ISBLK(mode);
}

// Makes a new temporary file beside target; the error where none can be made.
int CreateTemporaryBeside(const std::string& target, std::string& temporaryName, int& descriptor) {
    static unsigned serial = 0;
    const std::string prefix = FolderPrefix(target) + ".viscofit-" + std::to_string(::getpid()) + "-";
    int error = 0;
    do {
        temporaryName = prefix + std::to_string(++serial) + ".tmp";
        TemporaryFiles::Add(temporaryName);
        descriptor = ::open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        error = errno;
        if (descriptor < 0)
            TemporaryFiles::Forget(temporaryName);
    } while (descriptor < 0 && error == EEXIST);
    return descriptor < 0 ? error : 0;
}

} // namespace

IoFailure ReplacementFile::Create(const std::string& name, WithoutTemporary withoutTemporary) {
    Discard();
    target_ = name;
    struct stat status {};
    int looked = ::lstat(name.c_str(), &status);
    // Nothing at the name, not even a link: a new file. Whatever appears there meanwhile is
    // replaced by the rename, never written through.
    const bool nothingThere = looked != 0 && errno == ENOENT;
    if (looked == 0 && S_ISLNK(status.st_mode)) {
        if (!MayFollowLink(name, status))
            return IoFailureFromRefusal(FileRefusal::ForeignLinkInSharedFolder);
        // The link stays, and the file it reaches is replaced.
        char resolved[PATH_MAX];
        if (::realpath(name.c_str(), resolved) != nullptr)
            target_ = resolved;
        else if (errno != ENOENT)
            return CreateFailure(errno);
        else if (withoutTemporary == WithoutTemporary::WriteInPlace)
            return OpenInPlace(name, LinkAtName::Follow);
        else
            return IoFailureFromRefusal(FileRefusal::DanglingLink);
        looked = ::stat(target_.c_str(), &status);
    }
    if (looked == 0 && RefusedKind(status.st_mode))
        return IoFailureFromRefusal(FileRefusal::NotARegularFile);

    mode_t mode = 0666;
    if (!nothingThere) {
        // Not blocking, and not following a link planted since the look above.
        existing_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (existing_ < 0) {
            // A pipe or a socket put there since the look above, without a reader.
            if (errno == ENXIO)
                return IoFailureFromRefusal(FileRefusal::NotARegularFile);
            if (errno != ENOENT)
                return CreateFailure(errno);
        } else {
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

    const int error = CreateTemporaryBeside(target_, temporaryName_, descriptor_);
    if (descriptor_ < 0) {
        temporaryName_.clear();
        if (withoutTemporary == WithoutTemporary::WriteInPlace)
            return OpenInPlace(name, LinkAtName::Refuse);
        CloseAll();
        return CreateFailure(error);
    }
    // The replaced file's permissions carry over; a new one gets those the umask leaves.
    if (existing_ >= 0)
        ::fchmod(descriptor_, mode);
    return {};
}

// The file itself is written: an existing one, already open and locked, is emptied; else the
// name is created, through a link to nothing only when one was found there.
IoFailure ReplacementFile::OpenInPlace(const std::string& name, LinkAtName link) {
    if (existing_ < 0) {
        const int noFollow = link == LinkAtName::Follow ? 0 : O_NOFOLLOW;
        existing_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC | noFollow, 0666);
        if (existing_ < 0)
            return CreateFailure(errno);
        if (!LockForWriting(existing_)) {
            CloseAll();
            return {.code = IoCode::SharingViolation};
        }
    }
    ::fcntl(existing_, F_SETFL, ::fcntl(existing_, F_GETFL) & ~O_NONBLOCK);
    // Truncating an empty file would cost a flush to disk at close for nothing.
    struct stat status {};
    if (::fstat(existing_, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        ::ftruncate(existing_, 0) < 0) {
        const int error = errno;
        CloseAll();
        return CreateFailure(error);
    }
    descriptor_ = std::exchange(existing_, -1);
    return {};
}

IoFailure ReplacementFile::Commit() {
    int error = 0;
    if (::close(std::exchange(descriptor_, -1)) < 0 && errno != EINTR)
        error = errno;
    if (error == 0 && !temporaryName_.empty() && ::rename(temporaryName_.c_str(), target_.c_str()) < 0)
        error = errno;
    if (error != 0) {
        Discard();
        return IoFailureFromErrno(error, IoAction::Open);
    }
    TemporaryFiles::Forget(std::exchange(temporaryName_, {}));
    CloseAll();
    return {};
}

void ReplacementFile::Discard() {
    CloseAll();
    if (!temporaryName_.empty()) {
        ::unlink(temporaryName_.c_str());
        TemporaryFiles::Forget(temporaryName_);
    }
    temporaryName_.clear();
}

void ReplacementFile::CloseAll() {
    if (descriptor_ >= 0)
        ::close(std::exchange(descriptor_, -1));
    if (existing_ >= 0)
        ::close(std::exchange(existing_, -1));
}

} // namespace viscofit::base

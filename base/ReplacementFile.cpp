// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ReplacementFile.h"

#include "base/IoError.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace viscofit::base {

namespace {

int CreateCode(int error) {
    return IoCodeFromErrno(error, IoAction::CreateOrEnter);
}

// Another writer that honours advisory locks keeps the file, as for writing it in place.
bool LockForWriting(int descriptor) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(descriptor, F_OFD_SETLK, &lock) == 0 || errno == EINVAL || errno == ENOLCK;
}

// The file a name reaches: a link is followed, so that the link stays and its target is replaced.
std::string TargetOf(const std::string& name) {
    struct stat status {};
    if (::lstat(name.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(name.c_str(), resolved) != nullptr)
            return resolved;
    }
    return name;
}

std::string FolderPrefix(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept {
    if (this != &other) {
        Discard();
        descriptor_ = std::exchange(other.descriptor_, -1);
        existing_ = std::exchange(other.existing_, -1);
        temporaryName_ = std::move(other.temporaryName_);
        target_ = std::move(other.target_);
        other.temporaryName_.clear();
    }
    return *this;
}

int ReplacementFile::Create(const std::string& name) {
    Discard();
    mode_t mode = 0666;
    existing_ = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (existing_ < 0 && errno != ENOENT)
        return CreateCode(errno);
    if (existing_ >= 0) {
        if (!LockForWriting(existing_)) {
            CloseAll();
            return IoCode::SharingViolation;
        }
        struct stat status {};
        if (::fstat(existing_, &status) == 0 && !S_ISREG(status.st_mode)) {
            descriptor_ = std::exchange(existing_, -1);
            return 0;
        }
        mode = status.st_mode & 07777;
    }

    target_ = TargetOf(name);
    static unsigned serial = 0;
    const std::string prefix = FolderPrefix(target_) + ".viscofit-" + std::to_string(::getpid()) + "-";
    do {
        temporaryName_ = prefix + std::to_string(++serial) + ".tmp";
        descriptor_ = ::open(temporaryName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (descriptor_ < 0 && errno == EEXIST);
    if (descriptor_ < 0) {
        const int error = errno;
        temporaryName_.clear();
        CloseAll();
        return CreateCode(error);
    }
    // The replaced file's permissions carry over; a new one gets those the umask leaves.
    if (existing_ >= 0)
        ::fchmod(descriptor_, mode);
    return 0;
}

int ReplacementFile::Commit() {
    int error = 0;
    if (::close(std::exchange(descriptor_, -1)) < 0 && errno != EINTR)
        error = errno;
    if (error == 0 && !temporaryName_.empty() && ::rename(temporaryName_.c_str(), target_.c_str()) < 0)
        error = errno;
    if (error != 0) {
        Discard();
        return IoCodeFromErrno(error, IoAction::Open);
    }
    temporaryName_.clear();
    CloseAll();
    return 0;
}

void ReplacementFile::Discard() {
    CloseAll();
    if (!temporaryName_.empty())
        ::unlink(temporaryName_.c_str());
    temporaryName_.clear();
}

void ReplacementFile::CloseAll() {
    if (descriptor_ >= 0)
        ::close(std::exchange(descriptor_, -1));
    if (existing_ >= 0)
        ::close(std::exchange(existing_, -1));
}

} // namespace viscofit::base

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/posix/FolderWalk.h"

#include <cerrno>
#include <climits>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace viscofit::base {

namespace {

// As many links as the kernel follows in one name.
constexpr int MostLinks = 40;

IoFailure WalkFailure(int error) {
    return IoFailureFromErrno(error, IoAction::CreateOrEnter);
}

bool MayFollowLink(int folder, const struct stat& link) {
    struct stat status {};
    if (::fstatat(folder, ".", &status, 0) != 0)
        return false;
    const bool shared = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == status.st_uid;
}

// The link's text, or false with errno set.
bool ReadLink(int folder, const std::string& name, std::string& target) {
    char text[PATH_MAX];
    const ssize_t length = ::readlinkat(folder, name.c_str(), text, sizeof text);
    if (length < 0)
        return false;
    if (static_cast<std::size_t>(length) == sizeof text) {
        errno = ENAMETOOLONG;
        return false;
    }
    target.assign(text, static_cast<std::size_t>(length));
    return true;
}

// Puts the components of path on top of those still to walk, its first at the back.
void Push(std::vector<std::string>& pending, std::string_view path) {
    std::vector<std::string> components;
    for (;;) {
        const std::size_t slash = path.find('/');
        components.emplace_back(path.substr(0, slash));
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    pending.insert(pending.end(), components.rbegin(), components.rend());
}

} // namespace

FolderWalk::~FolderWalk() {
    CloseFolder();
}

IoFailure FolderWalk::Find(std::string_view name) {
    CloseFolder();
    folderPath_.clear();
    int links = 0;
    return Walk(name, links);
}

IoFailure FolderWalk::FollowLinks(bool& followed) {
    followed = false;
    for (int links = 0;;) {
        status_ = {};
        lookError_ = ::fstatat(folder_, name_.c_str(), &status_, AT_SYMLINK_NOFOLLOW) != 0 ? errno : 0;
        if (lookError_ != 0 || !S_ISLNK(status_.st_mode))
            return {};
        if (++links > MostLinks)
            return WalkFailure(ELOOP);
        if (!MayFollowLink(folder_, status_))
            return IoFailureFromRefusal(FileRefusal::ForeignLinkInSharedFolder);
        std::string target;
        if (!ReadLink(folder_, name_, target))
            return WalkFailure(errno);
        followed = true;
        if (const IoFailure failure = Walk(target, links))
            return failure;
    }
}

// Walks the folders of path from the folder reached so far (from the root for a full path); its
// last component becomes the name.
IoFailure FolderWalk::Walk(std::string_view path, int& links) {
    if (path.starts_with('/')) {
        if (const IoFailure failure = EnterRoot())
            return failure;
    }
    std::vector<std::string> pending;
    Push(pending, path);
    for (;;) {
        std::string component = std::move(pending.back());
        pending.pop_back();
        if (pending.empty()) {
            // "dir/", "." or "..": a folder, which is not written as a file.
            if (component.empty() || component == "." || component == "..")
                return WalkFailure(EISDIR);
            name_ = std::move(component);
            return {};
        }
        if (component.empty() || component == ".")
            continue;
        const int next = ::openat(folder_, component.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next >= 0) {
            Enter(next, component);
            continue;
        }
        // A link is no folder to O_NOFOLLOW: it is looked at, and followed where the rule allows.
        const int error = errno;
        struct stat status {};
        if ((error != ENOTDIR && error != ELOOP) ||
            ::fstatat(folder_, component.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(status.st_mode))
            return WalkFailure(error);
        if (++links > MostLinks)
            return WalkFailure(ELOOP);
        if (!MayFollowLink(folder_, status))
            return IoFailureFromRefusal(FileRefusal::ForeignLinkInSharedFolder);
        std::string target;
        if (!ReadLink(folder_, component, target))
            return WalkFailure(errno);
        if (target.starts_with('/')) {
            if (const IoFailure failure = EnterRoot())
                return failure;
        }
        Push(pending, target);
    }
}

IoFailure FolderWalk::EnterRoot() {
    const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (root < 0)
        return WalkFailure(errno);
    CloseFolder();
    folder_ = root;
    folderPath_ = "/";
    return {};
}

void FolderWalk::Enter(int folder, std::string_view component) {
    CloseFolder();
    folder_ = folder;
    folderPath_.append(component).append("/");
}

void FolderWalk::CloseFolder() {
    if (folder_ >= 0)
        ::close(std::exchange(folder_, AT_FDCWD));
}

} // namespace viscofit::base

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a file name leads, found a component at a time: each folder on the way is opened without
// following a link (O_NOFOLLOW), and a link, on the way or at the end, is followed only by the rule
// of the kernel's protected_symlinks, which is off on some machines: in a folder that everyone may
// write and whose sticky bit is set, only a link of the user's own or of the folder's owner. So a
// link that another user planted in a shared folder such as /tmp is not followed wherever it stands
// in the name, and no folder on the way can be swapped for a link between a look and a use: the
// file is made, opened and renamed in the folder held open.

#include "base/IoError.h"

#include <string>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

namespace viscofit::base {

class FolderWalk {
public:
    FolderWalk() = default;
    FolderWalk(const FolderWalk&) = delete;
    FolderWalk& operator=(const FolderWalk&) = delete;
    ~FolderWalk();

    // Opens the folder of name, leaving its last component, which must be a file's name.
    IoFailure Find(std::string_view name);
    // Follows the links at the name, by the rule above, until the name is no link; followed says
    // whether there was one.
    IoFailure FollowLinks(bool& followed);
    // What FollowLinks last found at the name, which is no link: its status, or the error of the
    // look (ENOENT where nothing at all is there).
    const struct stat& Status() const { return status_; }
    int LookError() const { return lookError_; }

    // The folder, for the *at calls (AT_FDCWD for the current folder), and the name in it.
    int Folder() const { return folder_; }
    const std::string& Name() const { return name_; }
    // The path of a file of the folder, by the way the folder was reached, for what has no
    // descriptor to start from (a signal handler, another process).
    std::string PathOf(std::string_view name) const { return folderPath_ + std::string(name); }
    // Hands the open folder to the caller, who closes it (unless it is AT_FDCWD); PathOf stays.
    int TakeFolder() { return std::exchange(folder_, AT_FDCWD); }

private:
    IoFailure Walk(std::string_view path, int& links);
    IoFailure EnterRoot();
    void Enter(int folder, std::string_view component);
    void CloseFolder();

    int folder_ = AT_FDCWD;
    // "" for the current folder, else ending in '/'.
    std::string folderPath_;
    std::string name_;
    struct stat status_ {};
    int lookError_ = 0;
};

} // namespace viscofit::base

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/FolderNames.h"

#include <QByteArrayView>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <limits>
#include <string_view>
#include <utility>

namespace viscofit::ui {

namespace {

// The lists an entry shows in. Hidden names (a leading '.') show in neither, nor do names that are
// not UTF-8: the program could not name such a file again. A link shows as what it leads to; a
// broken link nowhere, and a link to anything else that exists (a device, a pipe) in both.
struct Shown {
    bool asFile = false;
    bool asFolder = false;
};

unsigned char TypeOfMode(mode_t mode) {
    if (S_ISREG(mode))
        return DT_REG;
    if (S_ISDIR(mode))
        return DT_DIR;
    return S_ISLNK(mode) ? DT_LNK : DT_UNKNOWN;
}

Shown ShownIn(int folder, const dirent& entry) {
    const std::string_view name(entry.d_name);
    if (name.front() == '.' ||
        !QByteArrayView(name.data(), static_cast<qsizetype>(name.size())).isValidUtf8())
        return {};
    unsigned char type = entry.d_type;
    struct stat status {};
    if (type == DT_UNKNOWN) {
        if (::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return {};
        type = TypeOfMode(status.st_mode);
    }
    switch (type) {
    case DT_REG:
        return {.asFile = true};
    case DT_DIR:
        return {.asFolder = true};
    case DT_LNK:
        if (::fstatat(folder, entry.d_name, &status, 0) != 0)
            return {};
        return {.asFile = !S_ISDIR(status.st_mode), .asFolder = !S_ISREG(status.st_mode)};
    default:
        return {};
    }
}

} // namespace

struct FolderReader::Folder {
    DIR* stream = nullptr;
    ~Folder() {
        if (stream)
            ::closedir(stream);
    }
};

FolderReader::FolderReader(const QString& folder, EntryKind kind)
    : folder_(std::make_unique<Folder>()), kind_(kind) {
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    folder_->stream = ::fdopendir(descriptor);
    if (!folder_->stream)
        ::close(descriptor);
}

FolderReader::~FolderReader() = default;

bool FolderReader::Read(std::size_t entries) {
    if (!folder_->stream)
        return true;
    const int descriptor = ::dirfd(folder_->stream);
    for (std::size_t read = 0; read < entries; ++read) {
        const dirent* entry = ::readdir(folder_->stream);
        // The end, or a folder that fails part way: what was read is what the list shows. So is
        // what fits 32-bit positions, far more than any folder holds.
        if (!entry || names_.bytes_.size() > std::numeric_limits<std::uint32_t>::max() - NAME_MAX - 1) {
            folder_ = std::make_unique<Folder>();
            return true;
        }
        const Shown shown = ShownIn(descriptor, *entry);
        if (kind_ == EntryKind::File ? shown.asFile : shown.asFolder) {
            names_.bytes_.append(entry->d_name);
            names_.starts_.push_back(static_cast<std::uint32_t>(names_.bytes_.size()));
        }
    }
    return false;
}

void FolderReader::GiveWay() {
    // Linux keeps a nice value for each thread. A failure only leaves the thread as it was.
    constexpr int Niceness = 10;
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), Niceness);
}

FolderNames FolderReader::TakeSorted() {
    FolderNames names = std::exchange(names_, FolderNames());
    names.Sort();
    return names;
}

} // namespace viscofit::ui

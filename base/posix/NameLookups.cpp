// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/FileIdentity.h"

#include <climits>
#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>
#endif

namespace viscofit::base {

namespace {

// Reading a folder's entry costs a small part of a look at one name: a folder is read only while
// it has at most this many entries for each name looked up in it.
constexpr std::size_t EntriesReadPerName = 8;
// Fewer names are looked up one by one.
constexpr std::size_t FewestNamesToReadAFolderFor = 16;

// The folder part of a name ("." for none) and its last component, where that component is
// an entry of that folder by its own bytes; nothing for "..", "." or a name ending in '/'.
struct FolderEntry {
    std::string_view folder;
    std::string_view entry;
};

std::optional<FolderEntry> FolderEntryOf(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    const std::string_view entry = slash == std::string_view::npos ? name : name.substr(slash + 1);
    if (entry.empty() || entry == "." || entry == ".." || entry.size() > NAME_MAX || name.size() >= PATH_MAX)
        return std::nullopt;
    if (slash == std::string_view::npos)
        return FolderEntry{".", entry};
    return FolderEntry{slash == 0 ? std::string_view("/") : name.substr(0, slash), entry};
}

// Whether the folder's file system tells names apart by their bytes alone, so that a name missing
// from its entries is nothing at all: not one that folds case or is encrypted.
bool ComparesNamesByBytes(int folder) {
#ifdef __linux__
    struct statfs system {};
    if (::fstatfs(folder, &system) != 0)
        return false;
    switch (system.f_type) {
    case EXT4_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        break;
    default:
        return false;
    }
    int flags = 0;
    return ::ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_CASEFOLD_FL | FS_ENCRYPT_FL)) == 0;
#else
    static_cast<void>(folder);
    return false;
#endif
}

// Marks the wanted entries that the folder holds. False where the folder cannot be read, does not
// compare names by their bytes or has more entries than are worth reading.
bool FindEntries(const std::string& folderName, std::unordered_map<std::string_view, bool>& found) {
    const int folder = ::open(folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    if (!ComparesNamesByBytes(folder)) {
        ::close(folder);
        return false;
    }
    DIR* const entries = ::fdopendir(folder);
    if (entries == nullptr) {
        ::close(folder);
        return false;
    }
    const std::size_t mostEntries = found.size() * EntriesReadPerName;
    std::size_t read = 0;
    bool complete = true;
    while (const dirent* entry = ::readdir(entries)) {
        if (++read > mostEntries) {
            complete = false;
            break;
        }
        if (const auto wanted = found.find(entry->d_name); wanted != found.end())
            wanted->second = true;
    }
    ::closedir(entries);
    return complete;
}

} // namespace

std::vector<NameLookup> LookUpNames(const std::vector<std::string>& names) {
    std::vector<std::optional<FolderEntry>> places(names.size());
    // The names of each folder, by the folder's text.
    std::unordered_map<std::string_view, std::vector<std::size_t>> byFolder;
    for (std::size_t i = 0; i < names.size(); ++i) {
        places[i] = FolderEntryOf(names[i]);
        if (places[i])
            byFolder[places[i]->folder].push_back(i);
    }
    std::vector<NameLookup> lookups(names.size());
    std::vector<bool> known(names.size(), false);
    for (const auto& [folder, indexes] : byFolder) {
        if (indexes.size() < FewestNamesToReadAFolderFor)
            continue;
        std::unordered_map<std::string_view, bool> found;
        found.reserve(indexes.size());
        for (const std::size_t i : indexes)
            found.emplace(places[i]->entry, false);
        if (!FindEntries(std::string(folder), found))
            continue;
        for (const std::size_t i : indexes) {
            if (!found.at(places[i]->entry)) {
                lookups[i].nothingThere = true;
                known[i] = true;
            }
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!known[i])
            lookups[i] = LookUpName(names[i]);
    }
    return lookups;
}

} // namespace viscofit::base

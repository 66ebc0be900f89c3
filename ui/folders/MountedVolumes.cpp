// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/MountedVolumes.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace viscofit::ui {

namespace {

constexpr std::array PseudoFileSystems = {
    "proc",        "sysfs",      "devpts",     "devtmpfs", "cgroup", "cgroup2",   "mqueue",   "debugfs",
    "tracefs",     "securityfs", "pstore",     "bpf",      "autofs", "fusectl",   "configfs", "hugetlbfs",
    "binfmt_misc", "efivarfs",   "rpc_pipefs", "nsfs",     "ramfs",  "selinuxfs", "nfsd",
};

constexpr std::array NetworkFileSystems = {
    "nfs",        "nfs4",           "cifs",        "smb3",      "smbfs",       "ncpfs",
    "afs",        "ceph",           "glusterfs",   "9p",        "virtiofs",    "davfs",
    "fuse.sshfs", "fuse.glusterfs", "fuse.rclone", "fuse.s3fs", "fuse.cephfs",
};

constexpr std::array OpticalFileSystems = {"iso9660", "udf"};
constexpr std::array RamFileSystems = {"tmpfs"};

// The kernel's and the container runtimes' own places; nothing a user saves into.
constexpr std::array SystemPlaces = {
    "/proc", "/sys", "/dev", "/run", "/var/lib/docker", "/var/lib/containers"};
// Where desktop systems mount media that come and go, /run/media being the exception to /run.
constexpr std::array MediaPlaces = {"/media", "/run/media"};

template <std::size_t N> bool IsOneOf(std::string_view value, const std::array<const char*, N>& names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return value == name; });
}

bool IsWithin(std::string_view path, std::string_view folder) {
    if (folder == "/")
        return path.starts_with('/');
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

template <std::size_t N> bool IsWithinAny(std::string_view path, const std::array<const char*, N>& folders) {
    return std::any_of(folders.begin(), folders.end(),
                       [&](const char* folder) { return IsWithin(path, folder); });
}

// The table writes blanks, tabs, newlines and backslashes in names as \ooo.
std::string Unescape(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() &&
            std::all_of(field.begin() + i + 1, field.begin() + i + 4,
                        [](char c) { return c >= '0' && c <= '7'; })) {
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                      (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

bool HasOption(std::string_view options, std::string_view option) {
    std::size_t start = 0;
    while (start <= options.size()) {
        std::size_t end = std::min(options.find(',', start), options.size());
        if (options.substr(start, end - start) == option)
            return true;
        start = end + 1;
    }
    return false;
}

struct MountLine {
    std::string device;
    // The folder of the file system that is mounted: "/" unless a part of it is bound here.
    std::string root;
    std::string mountPoint;
    std::string options;
    std::string type;
    std::string source;
    std::string superOptions;
};

// A line reads: id parent major:minor root mount-point options [optional fields...] - type source
// super-options
bool SplitLine(const std::string& line, MountLine& mount) {
    std::istringstream fields(line);
    std::string id, parent, word;
    if (!(fields >> id >> parent >> mount.device >> mount.root >> mount.mountPoint >> mount.options))
        return false;
    while (fields >> word && word != "-") {
    }
    if (word != "-" || !(fields >> mount.type >> mount.source))
        return false;
    fields >> mount.superOptions;
    mount.root = Unescape(mount.root);
    mount.mountPoint = Unescape(mount.mountPoint);
    mount.source = Unescape(mount.source);
    return true;
}

VolumeKind KindOf(const MountLine& mount, const DeviceFacts& facts) {
    if (IsOneOf(mount.type, NetworkFileSystems))
        return VolumeKind::Network;
    if (IsOneOf(mount.type, OpticalFileSystems))
        return VolumeKind::CdRom;
    if (IsOneOf(mount.type, RamFileSystems))
        return VolumeKind::RamDisk;
    if (facts.removable.contains(mount.device) || IsWithinAny(mount.mountPoint, MediaPlaces))
        return VolumeKind::Removable;
    return VolumeKind::Fixed;
}

// A file or folder of a file system bound to a second place, as containers and sandboxes do
// with /etc/hosts or the X server's socket folder: no volume of its own, and below the root
// volume anyway. A btrfs subvolume names its root in the mount's options and is a volume.
bool IsPartialBind(const MountLine& mount) {
    if (mount.root == "/")
        return false;
    return mount.type != "btrfs" || !HasOption(mount.superOptions, "subvol=" + mount.root);
}

bool IsOffered(const MountLine& mount, VolumeKind kind) {
    if (mount.mountPoint == "/")
        return true;
    if (IsOneOf(mount.type, PseudoFileSystems) || IsPartialBind(mount))
        return false;
    if (IsWithinAny(mount.mountPoint, SystemPlaces) && !IsWithinAny(mount.mountPoint, MediaPlaces))
        return false;
    bool readOnly = HasOption(mount.options, "ro") || HasOption(mount.superOptions, "ro");
    return !readOnly || kind == VolumeKind::CdRom;
}

} // namespace

std::vector<MountedVolume> ParseMountInfo(std::string_view mountInfo, const DeviceFacts& facts) {
    std::map<std::string, MountedVolume> byMountPoint;
    std::istringstream lines{std::string(mountInfo)};
    std::string line;
    while (std::getline(lines, line)) {
        MountLine mount;
        if (!SplitLine(line, mount))
            continue;
        VolumeKind kind = KindOf(mount, facts);
        // A later line mounted over the same point hides the earlier one, offered or not.
        byMountPoint.erase(mount.mountPoint);
        if (!IsOffered(mount, kind))
            continue;
        std::string name;
        if (kind == VolumeKind::Network)
            name = mount.source;
        else if (auto label = facts.labels.find(mount.device); label != facts.labels.end())
            name = label->second;
        byMountPoint[mount.mountPoint] = MountedVolume{mount.mountPoint, kind, name};
    }
    if (!byMountPoint.contains("/"))
        byMountPoint["/"] = MountedVolume{"/", VolumeKind::Fixed, ""};
    std::vector<MountedVolume> volumes;
    for (auto& [mountPoint, volume] : byMountPoint)
        volumes.push_back(std::move(volume));
    return volumes;
}

const MountedVolume* OwningVolume(const std::vector<MountedVolume>& volumes, std::string_view path) {
    const MountedVolume* owner = nullptr;
    for (const MountedVolume& volume : volumes) {
        if (IsWithin(path, volume.mountPoint) &&
            (!owner || volume.mountPoint.size() > owner->mountPoint.size()))
            owner = &volume;
    }
    return owner;
}

namespace {

// The first folder of an absolute path, "/" for the root.
std::string_view TopFolder(std::string_view path) {
    const std::string_view rest = path.substr(1);
    return rest.empty() ? path : rest.substr(0, rest.find('/'));
}

std::string_view LastName(std::string_view path) {
    return path == "/" ? path : path.substr(path.rfind('/') + 1);
}

} // namespace

std::string VolumeCaption(const MountedVolume& volume) {
    const std::string_view mountPoint = volume.mountPoint;
    const std::string_view name = volume.name.empty() ? LastName(mountPoint) : std::string_view(volume.name);
    // Where the name alone says where the volume is mounted, it is the whole caption.
    const bool nameIsPlace =
        name == mountPoint || (mountPoint.size() == name.size() + 1 && mountPoint.substr(1) == name);
    if (nameIsPlace)
        return std::string(name);
    return std::string(name) + " (" + std::string(TopFolder(mountPoint)) + ")";
}

std::string VolumeDescription(const MountedVolume& volume) {
    if (volume.name.empty())
        return volume.mountPoint;
    if (volume.kind == VolumeKind::Network)
        return volume.mountPoint + " " + volume.name;
    return volume.mountPoint + " [" + volume.name + "]";
}

} // namespace viscofit::ui

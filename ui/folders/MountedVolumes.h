// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The volumes a user can save to, worked out from the text of /proc/self/mountinfo. The
// system's pseudo and runtime mounts, container storage, parts of file systems bound to a
// second place and read-only mounts (optical discs apart, but not package images) are left
// out; the root mount is always kept so that every folder has a volume.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace viscofit::ui {

enum class VolumeKind { Fixed, Removable, CdRom, Network, RamDisk };

struct MountedVolume {
    std::string mountPoint;
    VolumeKind kind = VolumeKind::Fixed;
    // The volume's label, or for a network share the share's name; empty when there is none.
    std::string name;

    bool operator==(const MountedVolume&) const = default;
};

// What the mount table does not say about a block device, keyed by its "major:minor".
struct DeviceFacts {
    std::map<std::string, std::string> labels;
    std::set<std::string> removable;
};

// The offered volumes, sorted by mount point; a mount point mounted over shows its top mount.
std::vector<MountedVolume> ParseMountInfo(std::string_view mountInfo, const DeviceFacts& facts);

// The volume with the longest mount point that contains the absolute path, or nullptr.
const MountedVolume* OwningVolume(const std::vector<MountedVolume>& volumes, std::string_view path);

// The line of the drive selector, short: the label, the share's name or the mount point's last
// folder, followed by the mount point's first folder in brackets unless the name is the mount
// point itself: "/", "home", "USB-STICK (media)", "nas:/export (mnt)".
std::string VolumeCaption(const MountedVolume& volume);

// The whole of it: the mount point, then the label in brackets or the share's name.
std::string VolumeDescription(const MountedVolume& volume);

} // namespace viscofit::ui

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/SystemVolumes.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace viscofit::ui {

namespace {

// Gathers the mount table, the disk labels and the removable flags of a Linux system and lets
// ParseMountInfo join them, then drops what is no folder. One stored source, empty at first,
// stands in for all of that while it is set; both override functions write it, and each read asks
// it first.
VolumeSource& OverriddenSource() {
    static VolumeSource source;
    return source;
}

// The form that keys DeviceFacts and names the entries of /sys/dev/block, such as "8:1".
std::string DeviceNumber(dev_t device) {
    return std::to_string(major(device)) + ":" + std::to_string(minor(device));
}

// udev writes blanks and other unsafe bytes of a label as \xHH.
std::string DecodeLabel(const std::string& encoded) {
    std::string label;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // Decodes only with both digits present: "USB\x20STICK" gives "USB STICK", but a closing
        // "\x2" stays as it is.
        if (encoded.compare(i, 2, "\\x") == 0 && i + 3 < encoded.size() &&
            std::isxdigit(static_cast<unsigned char>(encoded[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(encoded[i + 3]))) {
            label += static_cast<char>(std::stoi(encoded.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            label += encoded[i];
        }
    }
    return label;
}

// A file that is missing or empty fails the extraction and counts as no.
bool ReadsOne(const std::filesystem::path& file) {
    std::ifstream stream(file);
    char flag = '0';
    return stream >> flag && flag == '1';
}

DeviceFacts ReadDeviceFacts() {
    DeviceFacts facts;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/disk/by-label", error)) {
        struct stat device {};
        // stat follows the link to the device node, whose st_rdev is the device's own number.
        if (::stat(entry.path().c_str(), &device) == 0 && S_ISBLK(device.st_mode))
            facts.labels[DeviceNumber(device.st_rdev)] = DecodeLabel(entry.path().filename().string());
    }
    // A partition carries no flag of its own; its disk, one folder up, does.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/dev/block", error)) {
        // The system follows the entry's link before it applies "..", so this reaches the disk's
        // folder and not /sys/dev/block.
        if (ReadsOne(entry.path() / "removable") || ReadsOne(entry.path() / ".." / "removable"))
            facts.removable.insert(entry.path().filename().string());
    }
    return facts;
}

} // namespace

std::vector<MountedVolume> ReadMountedVolumes() {
    if (OverriddenSource())
        return OverriddenSource()();
    std::ifstream stream("/proc/self/mountinfo");
    std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    std::vector<MountedVolume> volumes = ParseMountInfo(text, ReadDeviceFacts());
    // Single files bound into place (as containers do with /etc/hosts) are no volumes.
    std::erase_if(volumes, [](const MountedVolume& volume) {
        // With an error code, a mount point that cannot be examined is dropped instead of
        // throwing.
        std::error_code error;
        return !std::filesystem::is_directory(volume.mountPoint, error);
    });
    return volumes;
}

void OverrideMountedVolumes(std::optional<std::vector<MountedVolume>> volumes) {
    if (volumes)
        OverrideVolumeSource([fixed = std::move(*volumes)] { return fixed; });
    else
        OverrideVolumeSource({});
}

void OverrideVolumeSource(VolumeSource source) {
    OverriddenSource() = std::move(source);
}

} // namespace viscofit::ui

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/MountedVolumes.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

void PrintTo(const MountedVolume& volume, std::ostream* out) {
    *out << "{" << volume.mountPoint << ", kind " << static_cast<int>(volume.kind) << ", \"" << volume.name
         << "\"}";
}

namespace {

const char* const RootLine = "27 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw";

DeviceFacts SampleFacts() {
    return DeviceFacts{
        {{"254:0", "system"}, {"8:2", "home"}, {"8:17", "STICK"}, {"11:0", "DVD 2024"}, {"8:4", "Data"}},
        {"8:17", "8:18"},
    };
}

struct MountCase {
    const char* name;
    const char* line;
    std::optional<MountedVolume> offered;
};

const MountCase MountCases[] = {
    {"local disk with label", "41 27 8:2 / /home rw,relatime shared:2 - ext4 /dev/sda2 rw",
     MountedVolume{"/home", VolumeKind::Fixed, "home"}},
    {"local disk without label", "41 27 8:5 / /srv rw - xfs /dev/sda5 rw",
     MountedVolume{"/srv", VolumeKind::Fixed, ""}},
    {"stick under /media", "42 27 8:17 / /media/ann/STICK rw,nosuid shared:8 - vfat /dev/sdb1 rw",
     MountedVolume{"/media/ann/STICK", VolumeKind::Removable, "STICK"}},
    {"removable device elsewhere", "55 27 8:18 / /mnt/usb rw - exfat /dev/sdb2 rw",
     MountedVolume{"/mnt/usb", VolumeKind::Removable, ""}},
    {"media under /run/media", "48 27 8:33 / /run/media/ann/BACKUP rw - ext4 /dev/sdc1 rw",
     MountedVolume{"/run/media/ann/BACKUP", VolumeKind::Removable, ""}},
    {"optical disc, read-only", "43 27 11:0 / /mnt/cd ro,relatime - iso9660 /dev/sr0 ro",
     MountedVolume{"/mnt/cd", VolumeKind::CdRom, "DVD 2024"}},
    {"nfs share", "44 27 0:50 / /mnt/nas rw - nfs4 nas:/export/data rw,vers=4.2",
     MountedVolume{"/mnt/nas", VolumeKind::Network, "nas:/export/data"}},
    {"smb share with a blank", "45 27 0:51 / /mnt/win rw - cifs //server/Team\\040Share rw",
     MountedVolume{"/mnt/win", VolumeKind::Network, "//server/Team Share"}},
    {"sshfs", "46 27 0:52 / /home/ann/remote rw,nosuid - fuse.sshfs ann@host:/srv rw",
     MountedVolume{"/home/ann/remote", VolumeKind::Network, "ann@host:/srv"}},
    {"tmpfs on /tmp", "40 27 0:40 / /tmp rw,nosuid shared:5 - tmpfs tmpfs rw",
     MountedVolume{"/tmp", VolumeKind::RamDisk, ""}},
    {"blank in mount point", "52 27 8:4 / /data\\040disk rw - ext4 /dev/sda4 rw",
     MountedVolume{"/data disk", VolumeKind::Fixed, "Data"}},
    {"container overlay elsewhere", "60 27 0:60 / /mnt/overlay rw - overlay overlay rw,lowerdir=/a",
     MountedVolume{"/mnt/overlay", VolumeKind::Fixed, ""}},
    {"proc", "21 27 0:20 / /proc rw,relatime - proc proc rw", std::nullopt},
    {"sysfs", "22 27 0:21 / /sys rw,relatime - sysfs sysfs rw", std::nullopt},
    {"cgroup tmpfs under /sys", "31 22 0:28 / /sys/fs/cgroup rw - tmpfs tmpfs rw,mode=755", std::nullopt},
    {"devtmpfs", "23 27 0:6 / /dev rw,relatime - devtmpfs devtmpfs rw", std::nullopt},
    {"shared memory under /dev", "25 23 0:23 / /dev/shm rw,relatime - tmpfs tmpfs rw", std::nullopt},
    {"runtime folder", "47 27 0:53 / /run/user/1000 rw - tmpfs tmpfs rw,mode=700", std::nullopt},
    {"autofs trigger", "54 27 0:70 / /mnt/auto rw - autofs systemd-1 rw,fd=46", std::nullopt},
    {"binfmt_misc", "56 27 0:71 / /mnt/binfmt rw - binfmt_misc binfmt_misc rw", std::nullopt},
    {"docker layer", "49 27 0:60 / /var/lib/docker/overlay2/abc/merged rw - overlay overlay rw",
     std::nullopt},
    {"read-only tmpfs", "28 27 0:25 / /mnt/tools ro,nosuid - tmpfs tools ro,size=4k", std::nullopt},
    {"read-only superblock", "57 27 8:6 / /mnt/old rw - ext4 /dev/sda6 ro", std::nullopt},
    {"snap package", "51 27 7:3 / /snap/core/123 ro,nodev - squashfs /dev/loop3 ro", std::nullopt},
    {"no separator", "58 27 8:7 / /mnt/broken rw ext4 /dev/sda7 rw", std::nullopt},
};

TEST(MountedVolumes, OffersTheVolumesAUserCanSaveTo) {
    const MountedVolume root{"/", VolumeKind::Fixed, "system"};
    for (const MountCase& row : MountCases) {
        std::string text = std::string(RootLine) + "\n" + row.line + "\n";
        std::vector<MountedVolume> expected{root};
        if (row.offered)
            expected.push_back(*row.offered);
        EXPECT_EQ(ParseMountInfo(text, SampleFacts()), expected) << row.name;
    }
}

TEST(MountedVolumes, KeepsTheTopMountAndAlwaysTheRoot) {
    const char* text = "52 1 8:3 / /data rw - xfs /dev/sda3 rw\n"
                       "53 52 8:4 / /data rw - ext4 /dev/sda4 rw\n"
                       "54 1 8:2 / /home rw - ext4 /dev/sda2 rw\n"
                       "55 54 0:30 / /home ro - tmpfs tmpfs ro\n"
                       "40 1 0:40 / /tmp rw - tmpfs tmpfs rw\n";
    std::vector<MountedVolume> expected{{"/", VolumeKind::Fixed, ""},
                                        {"/data", VolumeKind::Fixed, "Data"},
                                        {"/tmp", VolumeKind::RamDisk, ""}};
    EXPECT_EQ(ParseMountInfo(text, SampleFacts()), expected);

    std::vector<MountedVolume> readOnlyRoot{{"/", VolumeKind::Fixed, "system"}};
    EXPECT_EQ(ParseMountInfo("27 1 254:0 / / ro - squashfs /dev/vda ro\n", SampleFacts()), readOnlyRoot);
}

TEST(MountedVolumes, FolderBelongsToTheLongestMountPoint) {
    const std::vector<MountedVolume> volumes{
        {"/", VolumeKind::Fixed, ""},
        {"/home", VolumeKind::Fixed, "home"},
        {"/home/ann/remote", VolumeKind::Network, "ann@host:/srv"},
        {"/mnt/nas", VolumeKind::Network, "nas:/export"},
    };
    struct Case {
        const char* path;
        const char* owner;
    };
    const Case cases[] = {
        {"/", "/"},
        {"/etc/ssl", "/"},
        {"/home", "/home"},
        {"/home/ann", "/home"},
        {"/home/ann/remote", "/home/ann/remote"},
        {"/home/ann/remote/docs", "/home/ann/remote"},
        {"/home/ann/remoteness", "/home"},
        {"/homework", "/"},
        {"/mnt/nas/x/y", "/mnt/nas"},
    };
    for (const Case& row : cases) {
        const MountedVolume* owner = OwningVolume(volumes, row.path);
        ASSERT_NE(owner, nullptr) << row.path;
        EXPECT_EQ(owner->mountPoint, row.owner) << row.path;
    }
}

TEST(MountedVolumes, CaptionShowsLabelOrShareName) {
    struct Case {
        MountedVolume volume;
        const char* caption;
    };
    const Case cases[] = {
        {{"/", VolumeKind::Fixed, ""}, "/"},
        {{"/home", VolumeKind::Fixed, "home"}, "/home [home]"},
        {{"/media/ann/STICK", VolumeKind::Removable, "STICK"}, "/media/ann/STICK [STICK]"},
        {{"/mnt/cd", VolumeKind::CdRom, "DVD 2024"}, "/mnt/cd [DVD 2024]"},
        {{"/mnt/win", VolumeKind::Network, "//server/Team Share"}, "/mnt/win //server/Team Share"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(VolumeCaption(row.volume), row.caption);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/MountedVolumes.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

using namespace viscofit::ui;

void PrintTo(const MountedVolume& volume, std::ostream* out) {
    *out << "{" << volume.mountPoint << ", kind " << static_cast<int>(volume.kind) << ", \"" << volume.name
         << "\"}";
}

namespace {

// A line in the format of Linux's mountinfo. It goes before each case's own line, and its device
// 254:0 is the one that SampleFacts labels "system".
const char* const RootLine = "27 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw";

// The first list maps device numbers to labels, the second names the removable devices. 8:17 is in
// both, 8:18 is removable without a label, and 8:5 is in neither, so it comes out as a fixed
// volume with an empty name.
DeviceFacts SampleFacts() {
    return DeviceFacts{
        {{"254:0", "system"}, {"8:2", "home"}, {"8:17", "STICK"}, {"11:0", "DVD 2024"}, {"8:4", "Data"}},
        {"8:17", "8:18"},
    };
}

// One mount line and what the parser has to make of it when it follows the root line.
struct MountCase {
    const char* name;
    const char* line;
    // Empty when the line must not add a volume. Otherwise it holds the mount point, the kind and
    // the name, which is the device's label or, for a network share, the source.
    std::optional<MountedVolume> offered;
};

// The file system type decides first: nfs4, cifs and fuse.sshfs give Network, iso9660 CdRom, a
// writable tmpfs RamDisk. Other disks are Removable if the facts say so or if they are mounted
// below /media or /run/media, as 8:33 is, and Fixed otherwise. Read-only mounts are refused,
// whether the mount or the superblock says "ro", with the optical disc as the exception. A line
// that mounts just part of a file system is refused too, unless that part is the btrfs subvolume
// named in its options, as with /@data. The escape \040 becomes a blank.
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
    {"ramfs", "59 27 0:72 / /mnt/ram rw - ramfs ramfs rw", std::nullopt},
    {"single file bound over", "60 27 254:0 /var/lib/c/hosts /etc/hosts rw - ext4 /dev/vda rw", std::nullopt},
    {"socket folder bound in", "61 27 0:26 /.X11-unix /tmp/.X11-unix rw - tmpfs tmpfs rw", std::nullopt},
    {"btrfs subvolume", "62 27 0:27 /@data /data rw - btrfs /dev/sda2 rw,subvolid=258,subvol=/@data",
     MountedVolume{"/data", VolumeKind::Fixed, ""}},
};

// Runs each line through the parser separately, so that a failure points to one case and the lines
// cannot cover each other's mount points.
TEST(MountedVolumes, OffersTheVolumesAUserCanSaveTo) {
    const MountedVolume root{"/", VolumeKind::Fixed, "system"};
    for (const MountCase& row : MountCases) {
        std::string text = std::string(RootLine) + "\n" + row.line + "\n";
        // The root is expected in each case, also where the second line is refused or malformed. A
        // refused line must neither add a volume nor stop the parsing.
        std::vector<MountedVolume> expected{root};
        if (row.offered)
            expected.push_back(*row.offered);
        EXPECT_EQ(ParseMountInfo(text, SampleFacts()), expected) << row.name;
    }
}

TEST(MountedVolumes, KeepsTheTopMountAndAlwaysTheRoot) {
    // Mount 53 names 52 as its parent and has the same mount point, so it lies on top and hides
    // it. In the same way the read-only tmpfs 55 covers the disk at /home.
    const char* text = "52 1 8:3 / /data rw - xfs /dev/sda3 rw\n"
                       "53 52 8:4 / /data rw - ext4 /dev/sda4 rw\n"
                       "54 1 8:2 / /home rw - ext4 /dev/sda2 rw\n"
                       "55 54 0:30 / /home ro - tmpfs tmpfs ro\n"
                       "40 1 0:40 / /tmp rw - tmpfs tmpfs rw\n";
    // /data carries the label of the upper device, 8:4. /home is missing altogether: its top mount
    // is read-only, and the disk beneath cannot be reached. The text has no line for "/", yet it
    // is offered first, with an empty name.
    std::vector<MountedVolume> expected{{"/", VolumeKind::Fixed, ""},
                                        {"/data", VolumeKind::Fixed, "Data"},
                                        {"/tmp", VolumeKind::RamDisk, ""}};
    EXPECT_EQ(ParseMountInfo(text, SampleFacts()), expected);

    // A read-only squashfs is refused elsewhere, as the snap case shows, but the root is kept even
    // then, together with the label of its device.
    std::vector<MountedVolume> readOnlyRoot{{"/", VolumeKind::Fixed, "system"}};
    EXPECT_EQ(ParseMountInfo("27 1 254:0 / / ro - squashfs /dev/vda ro\n", SampleFacts()), readOnlyRoot);
}

// Checks that a path is matched by whole folder names and that the deepest of several matching
// mount points wins.
TEST(MountedVolumes, FolderBelongsToTheLongestMountPoint) {
    // The mount points are nested on purpose: /home/ann/remote lies within /home, and both lie
    // within "/".
    const std::vector<MountedVolume> volumes{
        {"/", VolumeKind::Fixed, ""},
        {"/home", VolumeKind::Fixed, "home"},
        {"/home/ann/remote", VolumeKind::Network, "ann@host:/srv"},
        {"/mnt/nas", VolumeKind::Network, "nas:/export"},
    };
    struct Case {
        const char* path;
        // The mount point of the volume expected to own the path.
        const char* owner;
    };
    // "/home/ann/remoteness" starts with the text of "/home/ann/remote" but is a different folder,
    // so it falls to /home. "/homework" falls to "/" for the same reason. A mount point belongs to
    // its own volume.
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
        // With "/" among the volumes each of these absolute paths has an owner. The null check
        // comes first because the next step reads through the pointer.
        const MountedVolume* owner = OwningVolume(volumes, row.path);
        ASSERT_NE(owner, nullptr) << row.path;
        EXPECT_EQ(owner->mountPoint, row.owner) << row.path;
    }
}

// Pairs the two texts of a volume: the caption for a narrow selector, and the description that
// keeps the full mount point.
TEST(MountedVolumes, CaptionIsShortAndTheDescriptionWhole) {
    struct Case {
        MountedVolume volume;
        // The label, or the last folder of the mount point if there is none, followed by the first
        // folder in parentheses. /media/ann/3A1F-0C22 without a label becomes "3A1F-0C22 (media)".
        const char* caption;
        // The mount point in full, then the label in square brackets. A network source follows
        // without brackets, and without a name nothing is added.
        const char* description;
    };
    // The parentheses are dropped where they would repeat the text before them: /home gives "home"
    // with no label as well as with the label "home", but "HOME-2024 (home)" with another one. The
    // root has no folder name, so it appears as "/" itself.
    const Case cases[] = {
        {{"/", VolumeKind::Fixed, ""}, "/", "/"},
        {{"/", VolumeKind::Fixed, "system"}, "system (/)", "/ [system]"},
        {{"/home", VolumeKind::Fixed, ""}, "home", "/home"},
        {{"/home", VolumeKind::Fixed, "home"}, "home", "/home [home]"},
        {{"/home", VolumeKind::Fixed, "HOME-2024"}, "HOME-2024 (home)", "/home [HOME-2024]"},
        {{"/media/ann/USB-STICK", VolumeKind::Removable, "USB-STICK"},
         "USB-STICK (media)",
         "/media/ann/USB-STICK [USB-STICK]"},
        {{"/media/ann/3A1F-0C22", VolumeKind::Removable, ""}, "3A1F-0C22 (media)", "/media/ann/3A1F-0C22"},
        {{"/mnt/cd", VolumeKind::CdRom, "DVD 2024"}, "DVD 2024 (mnt)", "/mnt/cd [DVD 2024]"},
        {{"/mnt/win", VolumeKind::Network, "//server/Team Share"},
         "//server/Team Share (mnt)",
         "/mnt/win //server/Team Share"},
        {{"/data disk", VolumeKind::Fixed, ""}, "data disk", "/data disk"},
        {{"/srv/www", VolumeKind::Fixed, ""}, "www (srv)", "/srv/www"},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(VolumeCaption(row.volume), row.caption) << row.volume.mountPoint;
        EXPECT_EQ(VolumeDescription(row.volume), row.description) << row.volume.mountPoint;
    }
}

// Whole mount tables as systems write them, and the lines a user gets to choose from.
struct MountTable {
    // Printed when a comparison fails, to tell which system it was.
    const char* name;
    const char* text;
    // Labels and removable devices that belong to this table; left empty, no volume gets a label
    // from its device.
    DeviceFacts facts;
    // The captions expected, in the order in which the table lists the mounts.
    std::vector<const char*> captions;
};

// A build machine in a virtual machine, with a chroot that binds the X server's socket folder.
const char* const BuildMachine = R"(21 27 0:20 / /proc rw,relatime - proc proc rw
22 27 0:21 / /sys rw,relatime - sysfs sysfs rw
23 27 0:6 / /dev rw,relatime - devtmpfs devtmpfs rw,size=12332828k,nr_inodes=3083207,mode=755
25 23 0:23 / /dev/shm rw,relatime - tmpfs tmpfs rw,size=24683496k
26 23 0:24 / /dev/pts rw,relatime - devpts devpts rw,mode=600,ptmxmode=000
27 1 254:0 / / rw,relatime - ext4 /dev/vda rw,discard
28 27 0:25 / /mnt/sandbox/tools ro,nosuid,nodev,relatime - tmpfs tools_unavailable ro,size=4k,mode=755
31 22 0:28 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755
32 31 0:29 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu
41 31 0:38 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw
45 27 0:40 / /var/tmp/vchroot/root/proc rw,relatime - proc proc rw
46 27 254:0 /tmp/.X11-unix /var/tmp/vchroot/root/tmp/.X11-unix rw,relatime - ext4 /dev/vda rw,discard
)";

// A desktop: ext4 root and /home, a stick, a phone, network shares, snaps and the usual pseudo mounts.
const char* const Desktop = R"(22 29 0:21 / /sys rw,nosuid,nodev,noexec,relatime shared:7 - sysfs sysfs rw
23 29 0:22 / /proc rw,nosuid,nodev,noexec,relatime shared:14 - proc proc rw
24 29 0:5 / /dev rw,nosuid,relatime shared:2 - devtmpfs udev rw,size=8012345k,nr_inodes=2003086,mode=755
25 24 0:23 / /dev/pts rw,nosuid,noexec,relatime shared:3 - devpts devpts rw,gid=5,mode=620,ptmxmode=000
26 29 0:24 / /run rw,nosuid,nodev,noexec,relatime shared:5 - tmpfs tmpfs rw,size=1612340k,mode=755
29 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw,errors=remount-ro
30 22 0:6 / /sys/kernel/security rw,nosuid,nodev,noexec,relatime shared:8 - securityfs securityfs rw
31 24 0:25 / /dev/shm rw,nosuid,nodev shared:4 - tmpfs tmpfs rw
33 22 0:27 / /sys/fs/cgroup rw,nosuid,nodev,noexec,relatime shared:9 - cgroup2 cgroup2 rw,nsdelegate
34 22 0:28 / /sys/fs/pstore rw,nosuid,nodev,noexec,relatime shared:10 - pstore pstore rw
35 22 0:29 / /sys/firmware/efi/efivars rw,nosuid,nodev,noexec,relatime shared:11 - efivarfs efivarfs rw
36 22 0:30 / /sys/fs/bpf rw,nosuid,nodev,noexec,relatime shared:12 - bpf bpf rw,mode=700
37 23 0:31 / /proc/sys/fs/binfmt_misc rw,relatime shared:15 - autofs systemd-1 rw,fd=29,pgrp=1
38 24 0:19 / /dev/mqueue rw,nosuid,nodev,noexec,relatime shared:16 - mqueue mqueue rw
39 24 0:32 / /dev/hugepages rw,relatime shared:17 - hugetlbfs hugetlbfs rw,pagesize=2M
40 22 0:7 / /sys/kernel/debug rw,nosuid,nodev,noexec,relatime shared:18 - debugfs debugfs rw
41 22 0:12 / /sys/kernel/tracing rw,nosuid,nodev,noexec,relatime shared:19 - tracefs tracefs rw
42 22 0:33 / /sys/fs/fuse/connections rw,nosuid,nodev,noexec,relatime shared:20 - fusectl fusectl rw
43 22 0:20 / /sys/kernel/config rw,nosuid,nodev,noexec,relatime shared:21 - configfs configfs rw
44 29 7:0 / /snap/core22/1380 ro,nodev,relatime shared:22 - squashfs /dev/loop0 ro,errors=continue
45 29 7:1 / /snap/firefox/4173 ro,nodev,relatime shared:23 - squashfs /dev/loop1 ro,errors=continue
46 29 259:1 / /boot/efi rw,relatime shared:24 - vfat /dev/nvme0n1p1 rw,fmask=0077,dmask=0077
47 29 259:3 / /home rw,relatime shared:25 - ext4 /dev/nvme0n1p3 rw
48 37 0:34 / /proc/sys/fs/binfmt_misc rw,nosuid,nodev,noexec,relatime shared:26 - binfmt_misc binfmt_misc rw
49 23 0:35 / /proc/fs/nfsd rw,relatime shared:27 - nfsd nfsd rw
50 29 0:36 / /mnt/ramdisk rw,relatime shared:28 - ramfs ramfs rw
51 26 0:37 / /run/user/1000 rw,nosuid,nodev,relatime shared:29 - tmpfs tmpfs rw,size=1612336k,mode=700,uid=1000
52 51 0:38 / /run/user/1000/gvfs rw,nosuid,nodev,relatime shared:30 - fuse.gvfsd-fuse gvfsd-fuse rw,user_id=1000
53 51 0:39 / /run/user/1000/doc rw,nosuid,nodev,relatime shared:31 - fuse.portal portal rw,user_id=1000
54 29 8:17 / /media/ann/USB-STICK rw,nosuid,nodev,relatime shared:32 - vfat /dev/sdb1 rw,uid=1000,gid=1000
55 29 0:40 / /mnt/nas rw,relatime shared:33 - nfs4 nas.local:/export/projects rw,vers=4.2,addr=192.168.1.20
56 29 0:41 / /mnt/team rw,relatime shared:34 - cifs //fileserver/Team\040Share rw,vers=3.1.1
57 24 0:42 / /dev/mqueue rw,nosuid,nodev,noexec,relatime - mqueue mqueue rw
58 23 0:43 / /run/netns/cni-1 rw shared:35 - nsfs nsfs rw
)";

// Inside a container: an overlay root, the engine's files bound over single files, a folder
// of the host bound in (reached through the root) and the X server's socket folder.
const char* const Container =
    R"(612 522 0:118 / / rw,relatime - overlay overlay rw,lowerdir=/var/lib/docker/overlay2/l/A:/var/lib/docker/overlay2/l/B,upperdir=/var/lib/docker/overlay2/c1/diff
613 612 0:121 / /proc rw,nosuid,nodev,noexec,relatime - proc proc rw
614 612 0:122 / /dev rw,nosuid - tmpfs tmpfs rw,size=65536k,mode=755
615 614 0:123 / /dev/pts rw,nosuid,noexec,relatime - devpts devpts rw,gid=5,mode=620,ptmxmode=666
616 612 0:124 / /sys ro,nosuid,nodev,noexec,relatime - sysfs sysfs ro
617 616 0:29 / /sys/fs/cgroup ro,nosuid,nodev,noexec,relatime - cgroup2 cgroup rw,nsdelegate
618 614 0:120 / /dev/mqueue rw,nosuid,nodev,noexec,relatime - mqueue mqueue rw
619 614 0:125 / /dev/shm rw,nosuid,nodev,noexec,relatime - tmpfs shm rw,size=65536k
620 612 259:3 /ann/projects /work rw,relatime - ext4 /dev/nvme0n1p3 rw
621 612 259:2 /var/lib/docker/containers/c1/resolv.conf /etc/resolv.conf rw,relatime - ext4 /dev/nvme0n1p2 rw
622 612 259:2 /var/lib/docker/containers/c1/hostname /etc/hostname rw,relatime - ext4 /dev/nvme0n1p2 rw
623 612 259:2 /var/lib/docker/containers/c1/hosts /etc/hosts rw,relatime - ext4 /dev/nvme0n1p2 rw
624 612 0:26 /.X11-unix /tmp/.X11-unix rw,nosuid,nodev - tmpfs tmpfs rw,size=1612340k
625 612 0:126 / /data rw,relatime - ext4 /dev/sdc1 rw
)";

// btrfs with its subvolumes, as desktop installers lay them out.
const char* const Btrfs =
    R"(30 1 0:27 /@ / rw,relatime shared:1 - btrfs /dev/sda2 rw,ssd,space_cache=v2,subvolid=256,subvol=/@
31 30 0:27 /@home /home rw,relatime shared:2 - btrfs /dev/sda2 rw,ssd,space_cache=v2,subvolid=257,subvol=/@home
32 30 0:27 /@home/ann/shared /srv/shared rw,relatime shared:3 - btrfs /dev/sda2 rw,ssd,space_cache=v2,subvolid=257,subvol=/@home
)";

// Takes whole tables through ParseMountInfo and VolumeCaption together, so it covers the
// filtering, the order and the captions in one comparison.
TEST(MountedVolumes, OffersWhatAUserSavesIntoOnWholeSystems) {
    // On the build machine only "/" is left: the sandbox is a read-only tmpfs, and the socket
    // folder is part of a file system. The desktop's /home has no label in the facts and shows as
    // "home", while its ramfs and snaps are dropped. In the container /work is a folder bound from
    // the host and is refused, but /data is a whole file system. For btrfs, /home is exactly the
    // subvolume /@home, whereas /srv/shared is a folder inside it and is left out.
    const MountTable tables[] = {
        {"build machine", BuildMachine, {}, {"/"}},
        {"desktop",
         Desktop,
         {{{"8:17", "USB-STICK"}, {"259:1", "ESP"}}, {"8:17"}},
         {"/", "ESP (boot)", "home", "USB-STICK (media)", "nas.local:/export/projects (mnt)",
          "//fileserver/Team Share (mnt)"}},
        {"container", Container, {}, {"/", "data"}},
        {"btrfs", Btrfs, {}, {"/", "home"}},
    };
    for (const MountTable& table : tables) {
        std::vector<std::string> captions;
        // Each table has its own "/" line, so it is parsed as it stands, without the RootLine that
        // the single cases need.
        for (const MountedVolume& volume : ParseMountInfo(table.text, table.facts))
            captions.push_back(VolumeCaption(volume));
        // The expected captions are copied into std::string so that their text is compared;
        // comparing const char* values would compare addresses.
        EXPECT_EQ(captions, std::vector<std::string>(table.captions.begin(), table.captions.end()))
            << table.name;
    }
}

} // namespace

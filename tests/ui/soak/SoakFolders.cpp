// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/soak/SoakFolders.h"

#include "ui/folders/SystemVolumes.h"

#include <algorithm>
#include <fstream>

using namespace viscofit::ui;

namespace fs = std::filesystem;

// Builds a throwaway folder tree, presents three of its paths as the mounted volumes and makes "a"
// the current folder; the destructor lifts the override. The root is stored in canonical form
// because the check of the current folder compares path components, and a symbolic link in the
// temporary path would make them differ.
SoakFolders::SoakFolders() : root_(fs::canonical(temp_.path())) {
    for (const char* folder : {"a/sub1/deep", "a/sub2", "a/sub 3", "b/x"})
        fs::create_directories(root_ / folder);
    std::ofstream(root_ / "a" / "data.txt") << "1\n";
    OverrideMountedVolumes(
        std::vector<MountedVolume>{{(root_ / "a").string(), VolumeKind::Fixed, "DATA"},
                                   {(root_ / "b").string(), VolumeKind::Removable, ""},
                                   {(root_ / "gone").string(), VolumeKind::CdRom, "DISC"}});
    EnterStart();
}

SoakFolders::~SoakFolders() {
    OverrideMountedVolumes(std::nullopt);
}

void SoakFolders::EnterStart() const {
    fs::current_path(root_ / "a");
}

bool SoakFolders::HoldsCurrentFolder() const {
    std::error_code removed;
    const fs::path current = fs::current_path(removed);
    if (removed)
        return true;
    // Compares whole components, so /tmp/t12 does not pass for a folder inside /tmp/t1.
    const auto [rootEnd, currentPos] =
        std::mismatch(root_.begin(), root_.end(), current.begin(), current.end());
    return rootEnd == root_.end();
}

void SoakFolders::ToggleRemovedFolder() {
    const fs::path folder = root_ / "a" / "sub2";
    if (fs::exists(folder))
        fs::remove_all(folder);
    else
        fs::create_directories(folder);
}

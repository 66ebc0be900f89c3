// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder tree a soak works in. The folder controls see it as their only volumes: "a",
// where the program starts, "b", and "gone", whose mount point does not exist so that choosing
// it fails; no choice of theirs can lead out of the tree.

#include "tests/support/TempFolder.h"

#include <filesystem>

class SoakFolders {
public:
    SoakFolders();
    ~SoakFolders();
    SoakFolders(const SoakFolders&) = delete;
    SoakFolders& operator=(const SoakFolders&) = delete;

    // Makes the program's start folder current, as a new start of the program finds it.
    void EnterStart() const;
    // True for the folders of the tree, and for a current folder removed meanwhile.
    bool HoldsCurrentFolder() const;
    // Removes a sub-folder of "a" with what it holds, or makes it again, behind the program's
    // back as another program would.
    void ToggleRemovedFolder();

private:
    TempFolder temp_;
    std::filesystem::path root_;
};

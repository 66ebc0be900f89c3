// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/folders/MountedVolumes.h"

#include <functional>
#include <optional>
#include <vector>

namespace viscofit::ui {

// The volumes offered now: the running system's mount table with its disk labels and
// removable devices, keeping only mount points that are folders. Read anew on each call,
// since media come and go while the program runs.
std::vector<MountedVolume> ReadMountedVolumes();

// Makes ReadMountedVolumes return a fixed table instead of the system's, or the system's
// again with std::nullopt; the folder controls can so be driven over volumes of our making.
void OverrideMountedVolumes(std::optional<std::vector<MountedVolume>> volumes);

// The same with a table made anew on every read; an empty source gives the system's again.
using VolumeSource = std::function<std::vector<MountedVolume>()>;
void OverrideVolumeSource(VolumeSource source);

} // namespace viscofit::ui

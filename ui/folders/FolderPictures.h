// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the folder list, drawn for 16 pixels so that they tell apart at that size,
// whatever the desktop style's own folder pictures look like.

#include <QIcon>

namespace viscofit::ui {

// A level on the way from the root down to the current folder.
QIcon OpenFolderPicture();
// The current folder: an open folder with a sheet in it.
QIcon CurrentFolderPicture();
// A sub-folder of the current folder.
QIcon ClosedFolderPicture();

} // namespace viscofit::ui

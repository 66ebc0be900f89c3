// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

namespace viscofit::ui {

// The light colours every window is designed in, complete in every role and state, so that a
// desktop's dark theme never puts the windows' fixed black texts on a dark background.
QPalette DesignPalette();

} // namespace viscofit::ui

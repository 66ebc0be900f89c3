// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace viscofit::ui {

// Opens a top-level window in the middle of its screen's available area, no larger than that
// area with its frame, and never with its title bar above or left of it: on a small screen or
// at a large scale factor the window shrinks and its scroll bars show the rest. The frame a
// window manager adds is known only once the window is framed; the window is placed once more
// then.
void PlaceWithinScreen(QWidget* window);

} // namespace viscofit::ui

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A modal dialog belongs to the window it was opened from: the window manager keeps it above
// that window and minimises and restores the two together, so a dialog can never be left out
// of sight while its window waits for it.

class QWidget;

namespace viscofit::ui {

// The window a dialog opened now belongs to: the modal dialog open, else the active window,
// else a visible top-level window; null when there is none.
QWidget* OpeningWindow();

// Makes the dialog transient for the owner's window; with no owner it belongs to none.
void BelongTo(QWidget* dialog, QWidget* owner);

} // namespace viscofit::ui

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

class QMessageBox;

namespace viscofit::ui {

// The program's own message dialog: modal, centred on the screen, no icon, the text and one
// OK that both Enter and Esc press, captioned with the application title.
void ShowPlainMessage(std::string_view text);

// The one button of the program's message boxes: "OK", without a picture, pressed by both
// Enter and Esc.
void AddOkButton(QMessageBox& box);

// Shows the box modally. When it closes, the window that was active before is asked to be
// active again, with its focus where it was, as the owner of a system message box is; Qt
// leaves that to a window manager.
void ExecMessageBox(QMessageBox& box);

} // namespace viscofit::ui

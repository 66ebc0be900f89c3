// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>

#include <string_view>

namespace viscofit::ui {

// The program's message boxes: modal, centred on the screen, belonging to the window that
// opened them, the icon, the text and one OK, without a picture, that both Enter and Esc
// press; captioned with the application title. When the box closes, the window that opened
// it is asked to be active again, with its focus where it was, as the owner of a system
// message box is; Qt leaves that to a window manager.
void ShowMessageBox(QMessageBox::Icon icon, const QString& text);

// The program's own message dialog: the text alone, without an icon.
void ShowPlainMessage(std::string_view text);

} // namespace viscofit::ui

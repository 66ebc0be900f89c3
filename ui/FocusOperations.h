// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Giving the focus to a control. Qt ignores a focus request for a control that cannot take
// it; the windows report it instead, as an error that the application's error display shows.

#include <Qt>

#include <stdexcept>

class QWidget;

namespace viscofit::ui {

// The message of the refusal, in Japanese like the program's other error texts: a disabled or
// invisible window cannot take the focus.
inline constexpr const char* FocusRefusedMessage = "無効/非表示ウィンドウにはフォーカスを設定できません";

class FocusRefusedError : public std::runtime_error {
public:
    FocusRefusedError() : std::runtime_error(FocusRefusedMessage) {}
};

// Visible and enabled, together with every container around it.
bool CanTakeFocus(const QWidget* control);

// Throws FocusRefusedError when the control cannot take the focus; the focus then stays where it was.
void SetFocusTo(QWidget* control, Qt::FocusReason reason);

} // namespace viscofit::ui

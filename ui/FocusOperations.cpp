// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FocusOperations.h"

#include <QWidget>

namespace viscofit::ui {

bool CanTakeFocus(const QWidget* control) {
    // Both already account for the containers up to the window.
    return control->isVisible() && control->isEnabled();
}

void SetFocusTo(QWidget* control, Qt::FocusReason reason) {
    if (!CanTakeFocus(control))
        throw FocusRefusedError();
    control->setFocus(reason);
}

} // namespace viscofit::ui

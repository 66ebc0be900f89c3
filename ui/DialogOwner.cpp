// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogOwner.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace viscofit::ui {

QWidget* OpeningWindow() {
    // While a modal dialog is open, nothing but it can have opened another.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible())
        return modal;
    // A window just hidden stays the active one until the window system says otherwise.
    if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->isVisible())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !window->isMinimized() && window->windowType() != Qt::Popup &&
            window->windowType() != Qt::ToolTip)
            return window;
    }
    return nullptr;
}

void BelongTo(QWidget* dialog, QWidget* owner) {
    // The transient parent is a property of the native windows, which showing would create.
    dialog->winId();
    QWidget* ownerWindow = owner != nullptr && owner != dialog ? owner->window() : nullptr;
    if (ownerWindow != nullptr)
        ownerWindow->winId();
    dialog->windowHandle()->setTransientParent(ownerWindow != nullptr ? ownerWindow->windowHandle()
                                                                      : nullptr);
}

} // namespace viscofit::ui

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ModalForm.h"

#include "ui/DesignPalette.h"
#include "ui/DialogOwner.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>

namespace viscofit::ui {

// Builds a fixed-size dialog from a table of controls and runs it in a nested event loop that ends
// with a number. ShowModal clears modalResult_, shows the window and waits; a button wired through
// OnClick, or closeEvent, calls SetModalResult, which stores the number and stops the loop. loop_
// is set only while ShowModal waits, so it also tells the other methods whether there is a loop to
// end.
ModalForm::ModalForm(const DialogFrame& dialog, std::span<const ControlEntry> controls) {
    setWindowTitle(QString::fromUtf8(dialog.caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFont(DesignFont({}));
    setPalette(DesignPalette());
    // The border counts on both sides: a client width of 300 with a border of 2 makes the dialog
    // 304 wide, and the client area starts at (2, 2).
    setFixedSize(dialog.clientWidth + 2 * dialog.borderWidth, dialog.clientHeight + 2 * dialog.borderWidth);

    auto* surface = new QWidget(this);
    surface->setObjectName(QStringLiteral("ClientArea"));
    surface->setGeometry(dialog.borderWidth, dialog.borderWidth, dialog.clientWidth, dialog.clientHeight);
    tabStops_ = BuildControls(surface, controls);
}

void ModalForm::OnClick(const char* buttonName, std::function<void()> handler) {
    auto* button = findChild<BitButton*>(QString::fromLatin1(buttonName));
    connect(button, &QPushButton::clicked, this, [this, button, handler = std::move(handler)] {
        if (button->ModalResult() != ModalResult::None)
            SetModalResult(button->ModalResult());
        // As the handler runs last, it can still replace the button's result through
        // SetModalResult.
        handler();
    });
}

int ModalForm::ShowModal() {
    QPointer<QWidget> previouslyActive = OpeningWindow();
    BelongTo(this, previouslyActive);
    modalResult_ = ModalResult::None;
    CentreOnScreen(this);
    if (QWidget* focus = lastFocus_ ? lastFocus_.data() : FirstTabStop())
        focus->setFocus(Qt::TabFocusReason);
    show();
    raise();
    activateWindow();

    QEventLoop loop;
    loop_ = &loop;
    // A result set while the window was being shown found no loop to stop, so waiting is skipped
    // then.
    if (modalResult_ == ModalResult::None)
        loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;
    // The loop also ends when the application is told to quit.
    if (modalResult_ == ModalResult::None)
        modalResult_ = ModalResult::Cancel;

    // If this widget is destroyed before the next showing, the QPointer is null and the first tab
    // stop is used.
    lastFocus_ = focusWidget();
    hide();
    if (previouslyActive)
        previouslyActive->activateWindow();
    return modalResult_;
}

void ModalForm::SetModalResult(int result) {
    modalResult_ = result;
    if (result != ModalResult::None && loop_ != nullptr)
        loop_->exit();
}

void ModalForm::Close() {
    close();
}

void ModalForm::closeEvent(QCloseEvent* event) {
    // Closing a dialog shown modally ends it with Cancel; no button handler runs.
    if (loop_ != nullptr)
        SetModalResult(ModalResult::Cancel);
    event->accept();
}

void ModalForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc clicks the cancel button; a dialog without one ignores it.
        for (auto* button : findChildren<BitButton*>()) {
            if (button->Kind() == ButtonKind::Cancel && button->isEnabled()) {
                button->click();
                break;
            }
        }
        // Accepted even when no button was clicked, and kept from QDialog, whose own Esc handling
        // would reject the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Qt's focus chain is a ring without a start, so the first stop comes from the layout.
QWidget* ModalForm::FirstTabStop() const {
    for (QWidget* widget : tabStops_) {
        if (widget->isEnabled())
            return widget;
    }
    return nullptr;
}

} // namespace viscofit::ui

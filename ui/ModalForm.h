// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fixed-size dialog that is created once, hidden between uses and shown with ShowModal.
// ShowModal runs a nested event loop until the modal result is not 0: a button that carries
// a modal result sets it before its own handler runs, and closing the dialog (close box,
// Alt+F4, Close()) sets 2 without running any handler. Each showing starts with the focus
// where the previous one ended; the first on the first tab stop.

#include "ui/FormLayout.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <span>
#include <vector>

class QEventLoop;

namespace viscofit::ui {

namespace ModalResult {
inline constexpr int None = 0;
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
} // namespace ModalResult

struct DialogFrame {
    const char* caption;
    int clientWidth;
    int clientHeight;
    // Space between the frame and the controls.
    int borderWidth;
};

class ModalForm : public QDialog {
    Q_OBJECT
public:
    int ShowModal();
    int ModalResultCode() const { return modalResult_; }
    void SetModalResult(int result);
    // The dialog's close operation.
    void Close();

protected:
    ModalForm(const DialogFrame& dialog, std::span<const ControlEntry> controls);
    // The button's click sets the dialog's modal result first, then runs the handler.
    void OnClick(const char* buttonName, std::function<void()> handler);

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* FirstTabStop() const;

    std::vector<QWidget*> tabStops_;
    QEventLoop* loop_ = nullptr;
    int modalResult_ = ModalResult::None;
    QPointer<QWidget> lastFocus_;
};

} // namespace viscofit::ui

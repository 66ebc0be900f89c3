// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/DialogWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// Watches the whole application for modal windows being shown, records each one and answers it.
// The event filter does both: it notes title and text at the Show event, takes the oldest queued
// answer, or Dismiss when the queue is empty, and runs it from a zero timer. TakeSeen hands the
// record over and starts a new one. The functions at the end build answers that click or type in
// the dialog.
std::string IconName(QMessageBox::Icon icon) {
    switch (icon) {
    case QMessageBox::NoIcon:
        return "none";
    case QMessageBox::Critical:
        return "stop";
    case QMessageBox::Warning:
        return "warning";
    case QMessageBox::Information:
        return "information";
    case QMessageBox::Question:
        return "question";
    }
    return "?";
}

} // namespace

void PrintTo(const SeenDialog& dialog, std::ostream* out) {
    *out << "{title \"" << dialog.title << "\", text \"" << dialog.text << "\", icon " << dialog.icon << "}";
}

DialogWatcher::DialogWatcher() {
    // A filter on the application object sees the events of its widgets, so the application must
    // exist before the watcher is made.
    qApp->installEventFilter(this);
}

DialogWatcher::~DialogWatcher() {
    qApp->removeEventFilter(this);
}

void DialogWatcher::AnswerNext(Answer answer) {
    answers_.push_back(std::move(answer));
}

std::vector<SeenDialog> DialogWatcher::TakeSeen() {
    return std::exchange(seen_, {});
}

void DialogWatcher::Dismiss(QWidget* dialog) {
    if (qobject_cast<QMessageBox*>(dialog) != nullptr)
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        dialog->close();
}

bool DialogWatcher::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QWidget*>(watched);
    // Child controls and windows that are not modal get Show events too and pass unrecorded. The
    // filter returns false on every path, so the window still handles its own event.
    if (event->type() != QEvent::Show || window == nullptr || !window->isWindow() ||
        window->windowModality() == Qt::NonModal)
        return false;

    if (auto* box = qobject_cast<QMessageBox*>(window))
        seen_.push_back({box->windowTitle().toStdString(), box->text().toStdString(), IconName(box->icon())});
    else
        seen_.push_back({window->windowTitle().toStdString(), window->objectName().toStdString()});

    Answer answer = &DialogWatcher::Dismiss;
    if (!answers_.empty()) {
        // Taken from the queue at Show and not when it runs, so a dialog opened from within an
        // answer gets the next one.
        answer = std::move(answers_.front());
        answers_.pop_front();
    }
    // Answered once the dialog's own event loop runs.
    QTimer::singleShot(0, window, [window = QPointer<QWidget>(window), answer = std::move(answer)] {
        // The pointer turns null if the window is deleted first. A window gone or hidden by now is
        // left alone, though its answer has been used up.
        if (window && window->isVisible())
            answer(window);
    });
    return false;
}

DialogWatcher::Answer ClickButton(const char* objectName) {
    return [name = QString::fromLatin1(objectName)](QWidget* dialog) {
        dialog->findChild<QAbstractButton*>(name)->click();
    };
}

DialogWatcher::Answer PressKey(int key) {
    return PressKeys({QKeyCombination(static_cast<Qt::Key>(key))});
}

DialogWatcher::Answer PressKeys(std::vector<QKeyCombination> keys) {
    return [keys = std::move(keys)](QWidget* dialog) {
        for (QKeyCombination key : keys) {
            // Looked up again for each key, because a Tab moves the focus. Without a focused
            // control the dialog itself gets the key.
            QWidget* focused = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
            QTest::keyClick(focused, key.key(), key.keyboardModifiers());
        }
    };
}

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the global
// one, where QString lives.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

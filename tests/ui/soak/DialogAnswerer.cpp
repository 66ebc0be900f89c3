// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/soak/DialogAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

enum class Way { Button, Enter, Space, Esc, Tab, CloseBox };

struct WayName {
    Way way;
    const char* name;
};

// The names go into the log and the keys of the answer counts. Each entry is equally likely to be
// drawn.
constexpr WayName Ways[] = {
    {Way::Button, "click"}, {Way::Enter, "Enter"}, {Way::Space, "Space"},
    {Way::Esc, "Esc"},      {Way::Tab, "Tab"},     {Way::CloseBox, "close box"},
};

// After this many answers a showing is closed by its close box, so that the run goes on.
constexpr int MaxAttempts = 40;

// A message box is recorded with its text and icon, another window with its object name in place
// of the text and the icon left at its default.
SeenDialog Describe(QWidget* window) {
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        const char* icon = box->icon() == QMessageBox::NoIcon     ? "none"
                           : box->icon() == QMessageBox::Critical ? "stop"
                                                                  : "other";
        return {box->windowTitle().toStdString(), box->text().toStdString(), icon};
    }
    return {window->windowTitle().toStdString(), window->objectName().toStdString()};
}

// The kind of window, for the counts of answers.
std::string KindOf(QWidget* window) {
    if (auto* box = qobject_cast<QMessageBox*>(window))
        return box->icon() == QMessageBox::Critical ? "error display" : "message";
    return window->objectName().toStdString();
}

// The click goes to the native window, not straight to the button, so the button's centre is
// mapped to window coordinates. The window must have been shown, or it may have no handle.
void Click(QWidget* window, QAbstractButton* button) {
    const QPoint centre = button->mapTo(window, button->rect().center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
}

} // namespace

// The generator is kept by reference and must outlive this object. A filter on the application
// sees the events of every widget in its thread, so dialogs need not be registered.
DialogAnswerer::DialogAnswerer(std::mt19937_64& random, Log log) : random_(random), log_(std::move(log)) {
    qApp->installEventFilter(this);
}

DialogAnswerer::~DialogAnswerer() {
    qApp->removeEventFilter(this);
}

// Leaves the list empty, so each showing is handed out once and SeenSoFar starts again from 0.
std::vector<SeenDialog> DialogAnswerer::TakeSeen() {
    return std::exchange(seen_, {});
}

bool DialogAnswerer::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::Show || window == nullptr || !window->isWindow() ||
        window->windowModality() == Qt::NonModal)
        return false;
    seen_.push_back(Describe(window));
    // Numbers run over all windows. A dialog shown as 3 and again as 7 has 7 in the map, so an
    // answer still waiting for 3 finds a mismatch and stops.
    const int showing = ++showings_;
    showingOf_[window] = showing;
    log_("  shown: " + seen_.back().title + " / " + seen_.back().text);
    Answer(window, showing, 1);
    // The event is only observed; returning true would keep it from the dialog.
    return false;
}

// Each answer is given from the dialog's own event loop, one turn after the previous one.
void DialogAnswerer::Answer(const QPointer<QWidget>& window, int showing, int attempt) {
    // The window is the timer's context, so Qt drops the call if the window is destroyed first.
    QTimer::singleShot(0, window, [this, window, showing, attempt] {
        if (!window || !window->isVisible() || showingOf_[window] != showing)
            return;
        // Gathered afresh for each attempt, since an earlier answer may have shown, hidden,
        // enabled or disabled buttons.
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && button->isEnabled())
                buttons.push_back(button);
        }
        const WayName way =
            attempt > MaxAttempts
                ? WayName{Way::CloseBox, "close box"}
                : Ways[std::uniform_int_distribution<std::size_t>(0, std::size(Ways) - 1)(random_)];
        // Attempts 1 to 40 are drawn at random and 41 onwards use the close box. Testing for 41
        // alone counts a showing once, even if it refuses to close.
        if (attempt == MaxAttempts + 1)
            ++stuck_;
        std::string answer = way.name;
        switch (way.way) {
        case Way::Button:
            if (buttons.empty()) {
                answer = "no button";
                break;
            }
            {
                QAbstractButton* button =
                    buttons[std::uniform_int_distribution<qsizetype>(0, buttons.size() - 1)(random_)];
                // The text is read before the click, which may close the dialog and delete the
                // button.
                answer += " " + button->text().toStdString();
                Click(window, button);
            }
            break;
        case Way::Enter:
            QTest::keyClick(window->windowHandle(), Qt::Key_Return);
            break;
        case Way::Space:
            QTest::keyClick(window->windowHandle(), Qt::Key_Space);
            break;
        case Way::Esc:
            QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
            break;
        // Tab closes nothing by itself but moves the focus, so a later Space or Enter can reach
        // another button.
        case Way::Tab:
            QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
            break;
        case Way::CloseBox:
            window->windowHandle()->close();
            break;
        }
        // The answer may have deleted the window, and then it is neither counted nor logged. If
        // the window is merely hidden, the next attempt is still scheduled and ends at its
        // visibility check.
        if (window) {
            ++answerCounts_[KindOf(window) + ": " + answer];
            log_("  answer: " + answer);
            Answer(window, showing, attempt + 1);
        }
    });
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers every modal window that opens while it is alive and records what it saw, so that
// a test can run a step that shows dialogs and then compare the dialogs with what it expected.

#include <QKeyCombination>
#include <QObject>

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

class QWidget;

struct SeenDialog {
    std::string title;
    // A message box's text, or a dialog window's object name.
    std::string text;
    // "none", "stop", ... for a message box; "form" for a dialog window.
    std::string icon = "form";
    bool operator==(const SeenDialog&) const = default;
};

void PrintTo(const SeenDialog& dialog, std::ostream* out);

class DialogWatcher : public QObject {
public:
    using Answer = std::function<void(QWidget* dialog)>;

    DialogWatcher();
    ~DialogWatcher() override;

    // How to answer the next dialog; without one, a message box gets Esc and a dialog
    // window is closed by its close box.
    void AnswerNext(Answer answer);
    std::vector<SeenDialog> TakeSeen();

    static void Dismiss(QWidget* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::deque<Answer> answers_;
    std::vector<SeenDialog> seen_;
};

// Answers.
DialogWatcher::Answer ClickButton(const char* objectName);
DialogWatcher::Answer PressKey(int key);
// Each key to the control that has the focus when it is pressed.
DialogWatcher::Answer PressKeys(std::vector<QKeyCombination> keys);

class QString;
// Failures show texts as text.
void PrintTo(const QString& text, std::ostream* out);

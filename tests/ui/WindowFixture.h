// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fixture with the three windows created as at start-up, the main window shown and active,
// a fresh current folder, and a watcher that answers dialogs: a dialog that a test did not
// take from the watcher fails the test.

#include "tests/support/TempFolder.h"
#include "tests/ui/DialogWatcher.h"

#include "ui/Controls.h"
#include "ui/MainForm.h"

#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The error display refusing the focus to a control that cannot take it.
inline const SeenDialog FocusRefusedDisplay{"ui_tests",
                                            "無効/非表示ウィンドウにはフォーカスを設定できません.", "stop"};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    template <typename Control = QWidget> Control* Find(const QString& name) const {
        auto* control = viscofit::ui::Form1->findChild<Control*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    viscofit::ui::EditBox* Edit(int number) const { return viscofit::ui::Form1->Edit(number); }
    QString FocusName() const;
    // Gives the focus as the keyboard would.
    void FocusByKeyboard(QWidget* control) const;

    // Runs the step and returns the dialogs that opened meanwhile.
    std::vector<SeenDialog> Run(const std::function<void()>& step);
    // Runs the step as an event handler of a running event loop, where an error that escapes
    // it reaches the error display, and returns the dialogs that opened meanwhile.
    std::vector<SeenDialog> RunDispatched(const std::function<void()>& step);
    // Presses the key in the control that has the focus, as the window system delivers it.
    std::vector<SeenDialog> Press(QKeyCombination key);
    // Runs the step inside the application's event loop and returns the loop's exit code,
    // or -1 when the loop was still running after a few seconds.
    int RunLoop(const std::function<void()>& step);

    TempFolder folder_;
    DialogWatcher watcher_;
};

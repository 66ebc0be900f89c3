// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FocusOperations.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace viscofit::ui;

namespace {

// Checks SetFocusTo on controls in one window: a hidden one, a disabled one and one inside a
// disabled group must each be refused with an exception, and a usable one must get the focus.
TEST(SetFocusTo, RefusesAControlThatIsHiddenOrDisabledItselfOrByItsContainer) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* start = new QLineEdit;
    auto* hidden = new QLineEdit;
    auto* disabled = new QLineEdit;
    auto* group = new QGroupBox;
    // Its own enabled state is never touched; Qt disables it along with its parent, the group.
    auto* inDisabledGroup = new QLineEdit(group);
    auto* enabled = new QLineEdit;
    for (QWidget* control :
         {static_cast<QWidget*>(start), static_cast<QWidget*>(hidden), static_cast<QWidget*>(disabled),
          static_cast<QWidget*>(group), static_cast<QWidget*>(enabled)})
        layout->addWidget(control);
    hidden->hide();
    disabled->setEnabled(false);
    group->setEnabled(false);
    window.show();
    window.activateWindow();
    // QApplication::focusWidget() reports a control only in an active window, so the checks below
    // need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    start->setFocus();

    for (QLineEdit* refused : {hidden, disabled, inDisabledGroup}) {
        try {
            SetFocusTo(refused, Qt::TabFocusReason);
            // Reached only when SetFocusTo returned without throwing.
            ADD_FAILURE() << "not refused";
        } catch (const FocusRefusedError& error) {
            EXPECT_STREQ(error.what(), "無効/非表示ウィンドウにはフォーカスを設定できません");
        }
        // A refusal must leave the focus where it was.
        EXPECT_EQ(QApplication::focusWidget(), start);
    }
    SetFocusTo(enabled, Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), enabled);
}

} // namespace

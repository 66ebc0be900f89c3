// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/WindowFixture.h"

#include "tests/ui/RunInEventLoop.h"
#include "tests/ui/TestForms.h"

#include "ui/CalcFinished.h"
#include "ui/ConfDataClear.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace viscofit::ui;

void WindowTest::SetUp() {
    CreateForms();
    Form1->show();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    // The main window's tests run once more with the fit window open beside it.
    // Each activation is done before the next: one still queued would take the keyboard later.
    if (qEnvironmentVariableIsSet("VISCOFIT_TEST_FIT_WINDOW_OPEN")) {
        QTest::keyClick(Form1->focusWidget(), Qt::Key_F2);
        QCoreApplication::processEvents();
        QWidget* fitWindow = Form1->findChild<QWidget*>(QStringLiteral("FitWindow"));
        ASSERT_TRUE(fitWindow != nullptr && fitWindow->isActiveWindow());
        Form1->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), Form1);
    }
}

void WindowTest::TearDown() {
    EXPECT_EQ(watcher_.TakeSeen(), std::vector<SeenDialog>{}) << "dialogs the test did not expect";
    DeleteForms();
}

QString WindowTest::FocusName() const {
    QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused->objectName() : QStringLiteral("(none)");
}

void WindowTest::FocusByKeyboard(QWidget* control) const {
    control->setFocus(Qt::TabFocusReason);
}

std::vector<SeenDialog> WindowTest::Run(const std::function<void()>& step) {
    step();
    // Shortcuts arrive through the window system's queue.
    QCoreApplication::processEvents();
    return watcher_.TakeSeen();
}

std::vector<SeenDialog> WindowTest::RunDispatched(const std::function<void()>& step) {
    RunInEventLoop(step);
    // A window activated again after a message box is so in the window system's queue.
    QCoreApplication::processEvents();
    return watcher_.TakeSeen();
}

std::vector<SeenDialog> WindowTest::Press(QKeyCombination key) {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) {
        ADD_FAILURE() << "no control has the focus";
        return {};
    }
    return RunDispatched([&] { QTest::keyClick(focused, key.key(), key.keyboardModifiers()); });
}

int WindowTest::RunLoop(const std::function<void()>& step) {
    QTimer stepTimer;
    stepTimer.setSingleShot(true);
    QObject::connect(&stepTimer, &QTimer::timeout, step);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    stepTimer.start(0);
    guard.start(5000);
    return QApplication::exec();
}

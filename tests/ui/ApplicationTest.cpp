// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/DialogWatcher.h"
#include "tests/ui/RunInEventLoop.h"
#include "tests/ui/TestForms.h"

#include "ui/Application.h"
#include "ui/CalcFinished.h"
#include "ui/ConfDataClear.h"
#include "ui/MainForm.h"
#include "ui/MessageDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace viscofit::ui;

namespace {

// Checks how the running Qt application names itself, words its errors, shows errors that escape
// from event handlers, and builds its message boxes and icons. Tests that open dialogs create a
// DialogWatcher first, because it has to be in place when a box appears; TakeSeen then yields
// title, text and icon kind for comparison. Handlers that must look into a box are registered with
// AnswerNext before it is shown. RunInEventLoop supplies the running loop under which an escaped
// error becomes a dialog instead of reaching the sender.
TEST(ApplicationTitle, IsTheProgramNameCutAtTheFirstDotWithTheLettersAfterTheFirstInLowerCase) {
    struct Case {
        const char* name;
        const char* path;
        const char* title;
    } const cases[] = {
        {"plain name", "/usr/bin/viscofit", "viscofit"},
        {"upper case with extension", "/opt/VISCOFIT.EXE", "Viscofit"},
        {"cut at the first dot", "/x/Visco.fit.exe", "Visco"},
        {"first letter kept as it is", "viscoFIT", "viscofit"},
        {"no folder", "Ui_Tests", "Ui_tests"},
        {"starts with a dot", "/x/.hidden", ""},
    };
    // /opt/VISCOFIT.EXE loses its folder and everything from the first dot, and VISCOFIT then
    // becomes Viscofit. For /x/.hidden the cut leaves nothing, so the title is empty.
    for (const Case& c : cases)
        EXPECT_EQ(ApplicationTitle(QString::fromUtf8(c.path)).toStdString(), c.title) << c.name;
}

TEST(ApplicationTitle, IsTheDisplayNameOfTheRunningProgram) {
    // Ties the tests to a program file named ui_tests; the dialog titles expected further down are
    // this same name.
    EXPECT_EQ(QApplication::applicationName().toStdString(), "ui_tests");
}

// The full stop is byte 0x2E. An exclamation mark (0x21) and a closing parenthesis (0x29) lie
// below it and get nothing added; a slash (0x2F) and digits lie above it and do. The Japanese text
// ends in byte 0x93, which counts as larger only when bytes are compared as unsigned. An empty
// message has no last byte and stays empty.
TEST(ErrorDisplayText, AddsAFullStopWhenTheLastByteSortsAfterIt) {
    struct Case {
        const char* name;
        const char* message;
        const char* shown;
    } const cases[] = {
        {"letter", "Floating point overflow", "Floating point overflow."},
        {"full stop already", "Disk full.", "Disk full."},
        {"exclamation mark sorts before", "Stop!", "Stop!"},
        {"closing parenthesis sorts before", "Error (5)", "Error (5)"},
        {"slash sorts after", "a/b/", "a/b/."},
        {"digit sorts after", "I/O error 103", "I/O error 103."},
        {"multibyte text", "無効/非表示ウィンドウにはフォーカスを設定できません",
         "無効/非表示ウィンドウにはフォーカスを設定できません."},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorDisplayText(c.message), c.shown) << c.name;
}

// Throws out of its event handler, as a command whose error nobody catches does.
class ThrowingObject : public QObject {
public:
    int handled = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        // Counted before the throw, so the count shows how many events arrived even though none
        // was handled to its end.
        ++handled;
        throw std::runtime_error("Floating point overflow");
    }
};

TEST(ErrorBoundary, ShowsTheEscapedErrorInTheDefaultErrorDisplayAndGoesOn) {
    DialogWatcher watcher;
    ThrowingObject object;
    RunInEventLoop([&] {
        QEvent first(QEvent::User);
        QEvent second(QEvent::User);
        QCoreApplication::sendEvent(&object, &first);
        // Reached only if the error of the first event was dealt with inside sendEvent; had it
        // come out there, the count would stay at 1.
        QCoreApplication::sendEvent(&object, &second);
    });

    const SeenDialog display{"ui_tests", "Floating point overflow.", "stop"};
    EXPECT_EQ(watcher.TakeSeen(), (std::vector<SeenDialog>{display, display}));
    EXPECT_EQ(object.handled, 2);
}

TEST(ErrorBoundary, CatchesAnErrorThrownByAClickHandlerThroughTheToolkit) {
    DialogWatcher watcher;
    QPushButton button(QStringLiteral("OK"));
    int clicks = 0;
    // The exception has to pass through the button's own click code, not just through an event
    // override as in the test before.
    QObject::connect(&button, &QPushButton::clicked, [&clicks] {
        ++clicks;
        throw std::runtime_error("無効/非表示ウィンドウにはフォーカスを設定できません");
    });
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    RunInEventLoop([&] {
        QTest::mouseClick(&button, Qt::LeftButton);
        // Space presses and releases the button, a second click by another route, and shows that
        // the button still works after the first error.
        QTest::keyClick(&button, Qt::Key_Space);
    });

    const SeenDialog display{"ui_tests", "無効/非表示ウィンドウにはフォーカスを設定できません.", "stop"};
    EXPECT_EQ(watcher.TakeSeen(), (std::vector<SeenDialog>{display, display}));
    EXPECT_EQ(clicks, 2);
    // The error leaves the click code early; the button must not stay drawn as pressed.
    EXPECT_FALSE(button.isDown());
}

TEST(ErrorBoundary, LeavesAnErrorOfAnEventSentBeforeAnyLoopRunsToItsSender) {
    DialogWatcher watcher;
    ThrowingObject object;
    QEvent event(QEvent::User);
    // With no loop running the exception comes straight back to the caller, and the empty list
    // below confirms that no dialog was shown as well.
    EXPECT_THROW(QCoreApplication::sendEvent(&object, &event), std::runtime_error);
    EXPECT_EQ(watcher.TakeSeen(), std::vector<SeenDialog>{});
}

// The two kinds of message box: the program's own message and the default error display.
struct MessageBoxCase {
    const char* name;
    std::function<void()> show;
};
const MessageBoxCase messageBoxCases[] = {
    {"plain message", [] { ShowPlainMessage("Input data is not correct!"); }},
    {"error display", [] { ViscofitApplication::ShowException(std::runtime_error("Disk full.")); }},
};

// Qt leaves this to a window manager, and the offscreen platform has none.
TEST(MessageBoxes, GiveTheActivationBackToTheWindowThatHadIt) {
    QLineEdit window;
    window.show();
    window.activateWindow();
    // The test needs a window that really holds the activation, or there would be nothing to give
    // back.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const MessageBoxCase& c : messageBoxCases) {
        DialogWatcher watcher;
        RunInEventLoop(c.show);
        // Handles activation events that are still queued when the loop ends, before the active
        // window is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(watcher.TakeSeen().size(), 1u) << c.name;
        EXPECT_EQ(QApplication::activeWindow(), &window) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), &window) << c.name;
    }
}

// A style that puts pictures on the standard buttons of dialogs, as desktop styles do.
class PicturedDialogButtons : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        // Overrides this one hint; the others go to the wrapped style. It forces the case in which
        // a standard OK button would get a picture.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

TEST(MessageBoxes, HaveOnePlainOkWithoutAPictureThatIsDefaultAndCancel) {
    const QString styleBefore = QApplication::style()->name();
    // Setting a style deletes the one before it, so the proxy wraps a new instance made from the
    // saved name, not the current object. The application owns the proxy and the proxy owns its
    // base, hence no delete here.
    QApplication::setStyle(new PicturedDialogButtons(QStyleFactory::create(styleBefore)));
    // A guard, so that later tests get their style back even if this one leaves early.
    const auto restoreStyle = qScopeGuard([&] { QApplication::setStyle(styleBefore); });
    for (const MessageBoxCase& c : messageBoxCases) {
        DialogWatcher watcher;
        QStringList buttons;
        bool okIsDefaultAndEscape = false;
        watcher.AnswerNext([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            // Label and picture go into one string, so the single comparison with "OK" covers the
            // number of buttons, the text and the missing picture.
            for (QAbstractButton* button : box->buttons())
                buttons << button->text() + (button->icon().isNull() ? "" : " with a picture");
            okIsDefaultAndEscape =
                box->defaultButton() != nullptr && box->escapeButton() == box->defaultButton();
            // The box is modal: until it is closed, the call that showed it does not return.
            DialogWatcher::Dismiss(box);
        });
        RunInEventLoop(c.show);
        EXPECT_EQ(watcher.TakeSeen().size(), 1u) << c.name;
        EXPECT_EQ(buttons, QStringList{"OK"}) << c.name;
        EXPECT_TRUE(okIsDefaultAndEscape) << c.name;
    }
}

TEST(DesktopIdentity, WindowsAndMessageBoxesCarryTheProgramsIcon) {
    EXPECT_EQ(QGuiApplication::desktopFileName(), "io.github.viscofit.Viscofit");
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    // An icon that is not null can still have no image to draw, so two sizes are actually
    // rendered.
    EXPECT_FALSE(icon.pixmap(16).isNull());
    EXPECT_FALSE(icon.pixmap(48).isNull());

    CreateForms();
    // The forms are reached through the globals Form1 to Form3, so they are deleted on every way
    // out of the test.
    const auto deleteForms = qScopeGuard([] { DeleteForms(); });
    for (QWidget* window : std::initializer_list<QWidget*>{Form1, Form2, Form3})
        EXPECT_EQ(window->windowIcon().cacheKey(), icon.cacheKey()) << window->objectName().toStdString();
    DialogWatcher watcher;
    qint64 boxIcon = 0;
    watcher.AnswerNext([&](QWidget* box) {
        // Read while the box is open, as it is gone once the call returns. Equal cache keys mean
        // the same icon data, not merely a similar picture.
        boxIcon = box->windowIcon().cacheKey();
        DialogWatcher::Dismiss(box);
    });
    RunInEventLoop([] { ShowPlainMessage("Input data is not correct!"); });
    EXPECT_EQ(watcher.TakeSeen().size(), 1u);
    EXPECT_EQ(boxIcon, icon.cacheKey());
}

TEST(PlainMessage, HasNoIconAndOneOkThatIsDefaultAndCancel) {
    DialogWatcher watcher;
    int buttons = 0;
    bool okIsDefaultAndEscape = false;
    watcher.AnswerNext([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        buttons = static_cast<int>(box->buttons().size());
        okIsDefaultAndEscape = box->defaultButton() != nullptr && box->defaultButton()->text() == "OK" &&
                               box->escapeButton() == box->defaultButton();
        // Closes the box with the Return key on its default button instead of Dismiss, so the
        // keyboard path is covered too.
        QTest::keyClick(box->defaultButton(), Qt::Key_Return);
    });
    ShowPlainMessage("Number of data set is not enough!");
    ShowPlainMessage("Input data is not correct!");

    // Both boxes are expected in the order of the calls, with the kind "none" where the error
    // display has "stop".
    EXPECT_EQ(watcher.TakeSeen(),
              (std::vector<SeenDialog>{{"ui_tests", "Number of data set is not enough!", "none"},
                                       {"ui_tests", "Input data is not correct!", "none"}}));
    EXPECT_EQ(buttons, 1);
    EXPECT_TRUE(okIsDefaultAndEscape);
}

} // namespace

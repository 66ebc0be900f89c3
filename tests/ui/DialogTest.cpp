// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/WindowFixture.h"

#include "engine/FitState.h"
#include "ui/Application.h"
#include "ui/CalcFinished.h"
#include "ui/ConfDataClear.h"
#include "ui/MessageDialog.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <functional>
#include <stdexcept>

using namespace viscofit::base;
using namespace viscofit::engine;
using namespace viscofit::ui;

namespace {

using Dialogs = WindowTest;

// Records where the focus is, then answers.
DialogWatcher::Answer NoteFocusThen(QString& focus, DialogWatcher::Answer answer) {
    // The name is stored before the answer runs, because its keys may move the focus or close the
    // dialog. The string is held by reference and must outlive the modal call; a dialog without a
    // focused control gives an empty one.
    return [&focus, answer = std::move(answer)](QWidget* dialog) {
        focus = dialog->focusWidget() != nullptr ? dialog->focusWidget()->objectName() : QString();
        answer(dialog);
    };
}

TEST_F(Dialogs, ConfirmationButtonsSetTheResultAndTheAnswer) {
    struct Case {
        const char* name;
        DialogWatcher::Answer answer;
        int result;
        int confirmed;
    } const cases[] = {
        {"OK clicked", ClickButton("BitBtn1"), 1, 1},
        {"Cancel clicked", ClickButton("BitBtn2"), 2, 0},
        {"Esc", PressKey(Qt::Key_Escape), 2, 0},
        {"close box runs no handler", &DialogWatcher::Dismiss, 2, 7},
    };
    for (const Case& c : cases) {
        // No button handler writes 7, so finding it afterwards proves that none ran, as the close
        // box case expects. It is set again for each case because the one before may have changed
        // it.
        FitState.ClearConfirmed = 7;
        watcher_.AnswerNext(c.answer);
        EXPECT_EQ(Form2->ShowModal(), c.result) << c.name;
        EXPECT_EQ(FitState.ClearConfirmed, c.confirmed) << c.name;
        EXPECT_FALSE(Form2->isVisible()) << c.name;
        // TakeSeen also empties the record, so each case is compared with its own dialog alone.
        EXPECT_EQ(watcher_.TakeSeen(), (std::vector<SeenDialog>{{"Clear Input Data?", "Form2"}})) << c.name;
    }
}

TEST_F(Dialogs, ConfirmationStartsOnCancelThenWhereItWasLeft) {
    QString focus;
    // The focus is noted on Cancel first; Tab then moves it to OK and Return clicks there.
    // focusWidget() is asked again for the second key since the first has moved it.
    watcher_.AnswerNext(NoteFocusThen(focus, [](QWidget* dialog) {
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    }));
    EXPECT_EQ(Form2->ShowModal(), 1) << "Tab went to OK and Enter clicked it";
    EXPECT_EQ(focus, "BitBtn2");

    // Form2 is the same object as before, so it reopens with the focus on OK, and Space clicks
    // that button.
    watcher_.AnswerNext(NoteFocusThen(focus, PressKey(Qt::Key_Space)));
    EXPECT_EQ(Form2->ShowModal(), 1);
    EXPECT_EQ(focus, "BitBtn1");
    EXPECT_EQ(watcher_.TakeSeen().size(), 2u);
}

TEST_F(Dialogs, ConfirmationEscClicksCancelWhereverTheFocusIsAndTheFocusStaysThere) {
    QString focus;
    // Tab puts the focus on OK, so Esc is sent to the OK button and must still end the dialog as
    // Cancel does.
    watcher_.AnswerNext(NoteFocusThen(focus, PressKeys({Qt::Key_Tab, Qt::Key_Escape})));
    EXPECT_EQ(Form2->ShowModal(), 2);
    EXPECT_EQ(FitState.ClearConfirmed, 0);

    // The first round left 0 here. Setting 1 makes sure that the 0 expected below was written by
    // this round's Cancel.
    FitState.ClearConfirmed = 1;
    // The dialog reopens on OK, so Shift+Tab is needed to reach Cancel before Return clicks it.
    watcher_.AnswerNext(NoteFocusThen(focus, PressKeys({Qt::ShiftModifier | Qt::Key_Tab, Qt::Key_Return})));
    EXPECT_EQ(Form2->ShowModal(), 2) << "Shift+Tab went back to Cancel";
    EXPECT_EQ(focus, "BitBtn1") << "where Esc left it";
    EXPECT_EQ(FitState.ClearConfirmed, 0);
    EXPECT_EQ(watcher_.TakeSeen().size(), 2u);
}

TEST_F(Dialogs, ConfirmationIsAFixedSizeDialogOfItsDesign) {
    EXPECT_EQ(Form2->size(), QSize(302, 151));
    // Equal minimum and maximum sizes are what stops a Qt window from being resized.
    EXPECT_EQ(Form2->minimumSize(), Form2->maximumSize());
    EXPECT_EQ(Form2->findChild<QWidget*>("BitBtn1")->geometry(), QRect(48, 96, 80, 25));
    EXPECT_EQ(Form2->findChild<QWidget*>("BitBtn2")->geometry(), QRect(152, 96, 80, 25));
    EXPECT_EQ(Form2->windowTitle(), "Clear Input Data?");
    auto* label = Form2->findChild<QLabel*>("Label1");
    EXPECT_EQ(label->text(), "Are you sure to clear data?");
    EXPECT_EQ(label->font().pixelSize(), 16);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
    struct Case {
        const char* name;
        const char* caption;
        ButtonKind kind;
    } const buttons[] = {{"BitBtn1", "OK", ButtonKind::Ok}, {"BitBtn2", "Cancel", ButtonKind::Cancel}};
    for (const Case& c : buttons) {
        auto* button = Form2->findChild<BitButton*>(c.name);
        EXPECT_EQ(button->text(), c.caption) << c.name;
        EXPECT_TRUE(button->Kind() == c.kind) << c.name;
        EXPECT_FALSE(button->icon().isNull()) << c.name;
        EXPECT_EQ(button->font().pixelSize(), 15) << c.name;
    }
}

TEST_F(Dialogs, FinishOkClosesTheDialogWhichGivesCancel) {
    struct Case {
        const char* name;
        DialogWatcher::Answer answer;
    } const cases[] = {
        {"OK clicked", ClickButton("BitBtn1")},
        {"Enter", PressKey(Qt::Key_Return)},
        {"Space", PressKey(Qt::Key_Space)},
        {"close box", &DialogWatcher::Dismiss},
    };
    for (const Case& c : cases) {
        QString focus;
        watcher_.AnswerNext(NoteFocusThen(focus, c.answer));
        // The result is 2 for the OK button too, the same as for the close box, so callers cannot
        // tell from it how the dialog was closed.
        EXPECT_EQ(Form3->ShowModal(), 2) << c.name;
        EXPECT_EQ(focus, "BitBtn1") << c.name;
        EXPECT_FALSE(Form3->isVisible()) << c.name;
        EXPECT_EQ(watcher_.TakeSeen(), (std::vector<SeenDialog>{{"Finish", "Form3"}})) << c.name;
    }
}

TEST_F(Dialogs, EscOnTheFinishDialogDoesNothing) {
    bool stillOpen = false;
    watcher_.AnswerNext([&](QWidget* dialog) {
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        // Lets any close that Esc might have queued happen before the dialog is examined.
        QApplication::processEvents();
        // A result code of 0 means that no result has been set yet. Visibility alone would miss a
        // dialog that has its result but is not hidden yet.
        stillOpen = dialog->isVisible() && Form3->ModalResultCode() == 0;
        // Since Esc leaves the dialog open, it must be closed here or ShowModal would not return.
        dialog->close();
    });
    EXPECT_EQ(Form3->ShowModal(), 2);
    EXPECT_TRUE(stillOpen);
    watcher_.TakeSeen();
}

TEST_F(Dialogs, ModalDialogEndsWithCancelWhenTheApplicationQuits) {
    // Quits from within the dialog's own event loop. ShowModal must return 2 and the outer loop
    // must then end with exit code 0.
    watcher_.AnswerNext([](QWidget*) { QCoreApplication::quit(); });
    // A start value that differs from the expected 2, so the check also proves that ShowModal
    // returned and its result was stored.
    int result = -1;
    EXPECT_EQ(RunLoop([&] { result = Form3->ShowModal(); }), 0);
    EXPECT_EQ(result, 2);
    watcher_.TakeSeen();
}

// A window manager keeps a transient dialog with its window: it cannot be minimised or buried
// apart from the window that waits for it.
TEST_F(Dialogs, EveryModalDialogIsTransientForTheWindowThatOpenedIt) {
    // Builds an answer that reads the owner while the dialog is open and its native window exists,
    // then dismisses it. The pointer is held by reference and must outlive the call that shows the
    // dialog.
    const auto noteOwner = [](const QWindow*& owner) {
        return [&owner](QWidget* dialog) {
            owner = dialog->windowHandle()->transientParent();
            DialogWatcher::Dismiss(dialog);
        };
    };
    struct Case {
        const char* name;
        std::function<void()> show;
    } const cases[] = {
        {"clear data", [] { Form2->ShowModal(); }},
        {"finish", [] { Form3->ShowModal(); }},
        {"message", [] { ShowPlainMessage("Input data is not correct!"); }},
        {"error display", [] { ViscofitApplication::ShowException(std::runtime_error("Disk full.")); }},
    };
    for (const Case& c : cases) {
        // Starts at null for each case, so an owner noted in an earlier round cannot satisfy the
        // check.
        const QWindow* owner = nullptr;
        watcher_.AnswerNext(noteOwner(owner));
        c.show();
        // Handles events still queued when show() returns, so that a dialog opened by one of them
        // would be counted too.
        QCoreApplication::processEvents();
        EXPECT_EQ(watcher_.TakeSeen().size(), 1u) << c.name;
        EXPECT_EQ(owner, Form1->windowHandle()) << c.name;
    }

    // A message shown while a dialog is open belongs to the dialog.
    const QWindow* messageOwner = nullptr;
    // Two answers are queued: this one goes to Form3 and opens the message, whose own appearance
    // takes the second. Form3 is closed only after the message call returns, so it is still open
    // when the owner is noted.
    watcher_.AnswerNext([&](QWidget* dialog) {
        ShowPlainMessage("Input data is not correct!");
        dialog->close();
    });
    watcher_.AnswerNext(noteOwner(messageOwner));
    Form3->ShowModal();
    EXPECT_EQ(watcher_.TakeSeen().size(), 2u);
    EXPECT_EQ(messageOwner, Form3->windowHandle());
}

} // namespace

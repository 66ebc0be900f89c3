// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/ListLines.h"
#include "tests/ui/WindowFixture.h"

#include "engine/FitState.h"
#include "engine/WindowContract.h"
#include "ui/folders/FileListBox.h"

#include <QTest>

#include <filesystem>

using namespace viscofit::base;
using namespace viscofit::engine;
using namespace viscofit::ui;

namespace {

// Checks the commands of the main window: running the calculation, clearing the data and closing
// the program, each started by mouse, Enter, shortcut or plain letter. Run performs an action and
// returns the dialogs that appeared, while watcher_.AnswerNext, called beforehand, decides how the
// next dialog is answered. Two parameterised suites cover the ways to close the window and the
// ways to answer the clear confirmation. The confirmation's result lives in the global
// FitState.ClearConfirmed, which keeps its value until a handler changes it, so some tests set or
// read it directly.
const SeenDialog FinishDialog{"Finish", "Form3"};
const SeenDialog ClearDialog{"Clear Input Data?", "Form2"};

using MainWindowCommands = WindowTest;

TEST_F(MainWindowCommands, EnterInACellRunsTheCalculation) {
    // One cell from each column and the file name field stand for all the edit boxes that can take
    // the focus.
    for (int number : {1, 57, LastCellEdit, FileNameEdit}) {
        // A report left by the previous pass would make the existence check meaningless. Removing
        // a file that is not there is no error.
        std::filesystem::remove("result.txt");
        FocusByKeyboard(Edit(number));
        EXPECT_EQ(Run([&] { QTest::keyClick(Edit(number), Qt::Key_Return); }), std::vector{FinishDialog})
            << "Edit" << number;
        EXPECT_TRUE(std::filesystem::exists("result.txt")) << "Edit" << number;
    }
}

TEST_F(MainWindowCommands, OkWithTheStartUpDataWritesTheReferenceReportAndListsIt) {
    EXPECT_EQ(Run([&] { QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton); }), std::vector{FinishDialog});
    EXPECT_EQ(ReadBytes("result.txt"),
              ReadBytes(std::filesystem::path(VISCOFIT_TEST_DATA) / "default-report.txt"));
    // The list picks up the new report without further action, and shows it once.
    EXPECT_EQ(Lines(*Form1->FileListBox1).count("result.txt"), 1);
}

TEST_F(MainWindowCommands, CalculationMessagesAppearInThePlainMessageDialog) {
    Edit(1)->setText("abc");
    EXPECT_EQ(Run([&] { Form1->BitBtn1->click(); }),
              (std::vector<SeenDialog>{{"ui_tests", "Input data is not correct!", "none"}}));
    // A rejected input stays in its cell for correction, and the run ends before a report is
    // written.
    EXPECT_EQ(Edit(1)->text(), "abc") << "the calculation changes no text";
    EXPECT_FALSE(std::filesystem::exists("result.txt"));
}

TEST_F(MainWindowCommands, EnterOrSpaceOnAButtonClicksThatButton) {
    for (int key : {Qt::Key_Return, Qt::Key_Space}) {
        FocusByKeyboard(Form1->BitBtn3);
        // This names a button of the confirmation, where BitBtn2 is Cancel; in the main window the
        // same name belongs to Close. Cancelling keeps the data for the second pass.
        watcher_.AnswerNext(ClickButton("BitBtn2"));
        EXPECT_EQ(Run([&] { QTest::keyClick(Form1->BitBtn3, static_cast<Qt::Key>(key)); }),
                  std::vector{ClearDialog});
    }
    // Enter on a button must not also start the calculation, as it does in a cell; a report here
    // would show that it had.
    EXPECT_FALSE(std::filesystem::exists("result.txt"));
}

TEST_F(MainWindowCommands, LetterOfClearDataOnAButtonClicksIt) {
    FocusByKeyboard(Form1->BitBtn1);
    watcher_.AnswerNext(ClickButton("BitBtn2"));
    // While a button has the focus, a letter works without Alt: R belongs to Clear Data although
    // OK is focused. X belongs to no button and does nothing.
    EXPECT_EQ(Run([&] { QTest::keyClick(Form1->BitBtn1, Qt::Key_R); }), std::vector{ClearDialog});
    EXPECT_EQ(Run([&] { QTest::keyClick(Form1->BitBtn1, Qt::Key_X); }), std::vector<SeenDialog>{});
}

TEST_F(MainWindowCommands, LetterOfClearDataInACellIsTyped) {
    FocusByKeyboard(Edit(20));
    EXPECT_EQ(Run([&] { QTest::keyClick(Edit(20), Qt::Key_R); }), std::vector<SeenDialog>{});
    // Keyboard focus selects the whole text, so the typed letter is all that remains in the cell.
    EXPECT_EQ(Edit(20)->text(), "r");
}

TEST_F(MainWindowCommands, AltRClicksClearData) {
    // The shortcut clicks the button the way a mouse click looks, after a short delay.
    EXPECT_EQ(Run([&] {
                  QTest::keyClick(Edit(5), Qt::Key_R, Qt::AltModifier);
                  // The wait is inside the action given to Run, so the delayed click and its
                  // dialog still fall within the watched time.
                  QTest::qWait(300);
              }),
              std::vector{ClearDialog});
    // With Alt held the letter must not reach the cell as text.
    EXPECT_EQ(Edit(5)->text(), "0.31");
}

TEST_F(MainWindowCommands, EscDoesNothing) {
    Edit(41)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Run([&] { QTest::keyClick(Edit(41), Qt::Key_Escape); }), std::vector<SeenDialog>{});
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(FocusName(), "Edit41");
    EXPECT_EQ(Edit(41)->text(), "100.0");
}

struct CloseCase {
    // Also used as the last part of the test's name, so it must be unique in its suite and hold
    // only letters, digits or underscores.
    const char* name;
    // The parameters are built before a fixture has made a window, so the functions read Form1
    // only when they are called.
    std::function<void()> close;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the object's
// raw bytes.
void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

class MainWindowClosing : public WindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MainWindowClosing, EndsTheEventLoopAtOnceWithoutAsking) {
    // A changed cell gives the window something to lose, which would be the occasion to ask if it
    // ever did.
    Edit(19)->setText("1.5");
    // The action runs inside the event loop, and the result compared is the loop's exit code.
    EXPECT_EQ(RunLoop(GetParam().close), 0);
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_FALSE(std::filesystem::exists("result.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    AllWays, MainWindowClosing,
    ::testing::Values(CloseCase{"CloseButton", [] { QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton); }},
                      CloseCase{"AltC", [] { QTest::keyClick(Form1->Edit(19), Qt::Key_C, Qt::AltModifier); }},
                      CloseCase{"LetterOnAButton",
                                [] {
                                    // The letter works without Alt only on a button, so the focus
                                    // is moved out of the grid first.
                                    Form1->BitBtn1->setFocus(Qt::TabFocusReason);
                                    QTest::keyClick(Form1->BitBtn1, Qt::Key_C);
                                }},
                      CloseCase{"TitleBarBox", [] { Form1->close(); }},
                      CloseCase{"EnterOnCloseReachedByDownFromTheLastCell",
                                [] {
                                    Form1->Edit(LastCellEdit)->setFocus(Qt::TabFocusReason);
                                    QTest::keyClick(Form1->Edit(LastCellEdit), Qt::Key_Down);
                                    QTest::keyClick(Form1->BitBtn2, Qt::Key_Return);
                                }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct ClearCase {
    const char* name;
    DialogWatcher::Answer answer;
    bool cleared;
    // The value expected in FitState.ClearConfirmed afterwards: 1 after OK, 0 after Cancel, and
    // the earlier 1 if no handler ran.
    int confirmed;
};

void PrintTo(const ClearCase& c, std::ostream* out) {
    *out << c.name;
}

class ClearDataCommand : public WindowTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearDataCommand, EmptiesTheGridAndTheCountOnlyWhenConfirmed) {
    Edit(FileNameEdit)->setText("mine.txt");
    // A text of its own in row 33 shows that Cancel keeps typed data and that OK clears the lower
    // rows too.
    Edit(33)->setText("typed");
    QStringList before;
    // The loop runs through the count, Edit121, but not the file name, Edit122, which has to
    // survive the clearing.
    for (int number = 1; number <= CountEdit; ++number)
        before.push_back(Edit(number)->text());
    // As an earlier OK left it.
    FitState.ClearConfirmed = 1;
    watcher_.AnswerNext(GetParam().answer);
    EXPECT_EQ(Run([&] { QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton); }), std::vector{ClearDialog});

    for (int number = 1; number <= CountEdit; ++number)
        EXPECT_EQ(Edit(number)->text(), GetParam().cleared ? QString() : before[number - 1])
            << "Edit" << number;
    EXPECT_EQ(Edit(FileNameEdit)->text(), "mine.txt");
    EXPECT_FALSE(Edit(81)->isEnabled());
    EXPECT_EQ(FitState.ClearConfirmed, GetParam().confirmed);
}

// PressKeys takes its keys in braces, and these short names of one type keep the sequences below
// readable.
const QKeyCombination Tab = Qt::Key_Tab;
const QKeyCombination BackTab = Qt::ShiftModifier | Qt::Key_Tab;
const QKeyCombination Enter = Qt::Key_Return;
const QKeyCombination Space = Qt::Key_Space;
const QKeyCombination Esc = Qt::Key_Escape;

// The confirmation opens with the focus on Cancel and has two tab stops, so Tab or Shift+Tab
// reaches OK and a second Tab returns. Esc counts as Cancel even with the focus on OK and sets the
// flag to 0, whereas the close box leaves it alone.
INSTANTIATE_TEST_SUITE_P(
    Answers, ClearDataCommand,
    ::testing::Values(ClearCase{"Ok", ClickButton("BitBtn1"), true, 1},
                      ClearCase{"Cancel", ClickButton("BitBtn2"), false, 0},
                      ClearCase{"Esc", PressKey(Qt::Key_Escape), false, 0},
                      ClearCase{"EnterOnTheFirstShowing", PressKey(Qt::Key_Return), false, 0},
                      ClearCase{"SpaceOnCancel", PressKeys({Space}), false, 0},
                      ClearCase{"TabThenEnterOnOk", PressKeys({Tab, Enter}), true, 1},
                      ClearCase{"TabThenSpaceOnOk", PressKeys({Tab, Space}), true, 1},
                      ClearCase{"ShiftTabThenEnterOnOk", PressKeys({BackTab, Enter}), true, 1},
                      ClearCase{"TabTwiceBackToCancel", PressKeys({Tab, Tab, Enter}), false, 0},
                      ClearCase{"EscWithTheFocusOnOk", PressKeys({Tab, Esc}), false, 0},
                      // No button: neither handler runs and the flag keeps the earlier OK.
                      ClearCase{"CloseBox", &DialogWatcher::Dismiss, false, 1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A snapshot of the whole calculation state but the dialog's answer.
std::string FitStateBytesButTheAnswer() {
    // The answer is zeroed while the bytes are copied and then put back, so snapshots taken before
    // and after a confirmation can be equal.
    const std::uint8_t answer = std::exchange(FitState.ClearConfirmed, 0);
    const auto* bytes = reinterpret_cast<const char*>(&FitState);
    // The length is given because the bytes may contain zeros, at which a plain C string would
    // end.
    std::string snapshot(bytes, bytes + sizeof FitState);
    FitState.ClearConfirmed = answer;
    return snapshot;
}

TEST_F(MainWindowCommands, ClearTouchesNothingButTheCellsAndTheCount) {
    // A finished calculation fills the state and writes a report, so there is something that
    // clearing could damage.
    ASSERT_EQ(Run([&] { QTest::keyClick(Edit(1), Qt::Key_Return); }), std::vector{FinishDialog});
    const std::string report = ReadBytes("result.txt");
    const std::string state = FitStateBytesButTheAnswer();
    // The name is changed after the report was written, so that a reset to the default name would
    // be noticed.
    Edit(FileNameEdit)->setText("other.txt");
    FocusByKeyboard(Form1->BitBtn3);

    watcher_.AnswerNext(PressKeys({Tab, Enter}));
    EXPECT_EQ(Press(Qt::Key_Return), std::vector{ClearDialog});

    EXPECT_EQ(Edit(1)->text(), "");
    EXPECT_EQ(FitState.ClearConfirmed, 1);
    EXPECT_EQ(FitStateBytesButTheAnswer(), state);
    EXPECT_EQ(ReadBytes("result.txt"), report);
    EXPECT_EQ(Edit(FileNameEdit)->text(), "other.txt");
    EXPECT_EQ(Lines(*Form1->FileListBox1).count("result.txt"), 1);
    EXPECT_EQ(FocusName(), "BitBtn3");
}

TEST_F(MainWindowCommands, ClosingTheConfirmationAfterAnEarlierOkKeepsTheData) {
    watcher_.AnswerNext(ClickButton("BitBtn1"));
    Run([&] { Form1->BitBtn3->click(); });
    Edit(1)->setText("1.0");
    // The flag still holds the 1 of the first confirmation. Closing the second dialog does not
    // change it, so that old value must not be taken as a new consent.
    ASSERT_EQ(FitState.ClearConfirmed, 1);

    EXPECT_EQ(Run([&] { Form1->BitBtn3->click(); }), std::vector{ClearDialog});
    EXPECT_EQ(Edit(1)->text(), "1.0");
}

TEST_F(MainWindowCommands, AfterAClearOkStopsAtTheCountForTheRestOfTheRun) {
    watcher_.AnswerNext(ClickButton("BitBtn1"));
    Run([&] { Form1->BitBtn3->click(); });
    const SeenDialog countMessage{"ui_tests", "Number of data set is not correctly specified!", "none"};
    FocusByKeyboard(Edit(1));
    // Clearing also emptied the count, which is disabled, so the calculation stops there before it
    // looks at the cells.
    EXPECT_EQ(Press(Qt::Key_Return), std::vector{countMessage});

    // The count field cannot be reached again, so a count typed goes elsewhere.
    EXPECT_EQ(Press(Qt::Key_Up), std::vector{FocusRefusedDisplay});
    Press(Qt::Key_1);
    Press(Qt::Key_8);
    // After the refusal the focus is still in the first cell, so both digits land there and the
    // count stays empty.
    EXPECT_EQ(Edit(1)->text(), "18");
    EXPECT_EQ(Edit(CountEdit)->text(), "");
    EXPECT_EQ(Press(Qt::Key_Return), std::vector{countMessage});
}

} // namespace

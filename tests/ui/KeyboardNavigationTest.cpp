// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/WindowFixture.h"

#include "engine/WindowContract.h"
#include "ui/folders/CurrentFolder.h"
#include "ui/folders/DirectoryListBox.h"
#include "ui/folders/DriveComboBox.h"
#include "ui/folders/FileListBox.h"
#include "ui/folders/SystemVolumes.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string_view>

using namespace viscofit::engine;
using namespace viscofit::ui;

namespace {

namespace fs = std::filesystem;

// Checks what the arrow keys do in the main window: Up and Down walk through the tab order, while
// Left and Right change the column within a grid row. Each test places the focus with
// FocusByKeyboard, sends keys through Press, which returns the dialogs seen meanwhile, and then
// compares focus, text and scroll position. The window is reached through the shared Form1, and
// the helpers here look up its scroll area on each call. A derived fixture adds real folders and a
// fixed list of volumes, so that the drive, folder and file controls have known contents.
class KeyboardNavigation : public WindowTest {
protected:
    QScrollBar* VertBar() const { return Form1->findChild<QScrollArea*>()->verticalScrollBar(); }
    int HorzPosition() const { return Form1->findChild<QScrollArea*>()->horizontalScrollBar()->value(); }
    int ViewHeight() const { return Form1->findChild<QScrollArea*>()->viewport()->height(); }
};

// Cells are numbered down the columns, so (column,row) is Edit 40 * (column - 1) + row: (2,5) is
// Edit45. A sideways move therefore changes the number by 40, or by 80 when it wraps at an outer
// column, as from Edit115 to Edit35.
TEST_F(KeyboardNavigation, ArrowKeysMoveAlongTheRowAndThroughTheTabOrder) {
    struct Case {
        const char* name;
        const char* from;
        QKeyCombination key;
        const char* to;
        // A refused row names the same control in from and to, because the focus has to stay where
        // it was.
        bool refused = false;
    } const cases[] = {
        {"Down in a cell", "Edit7", Qt::Key_Down, "Edit8"},
        {"Down from (1,40) to (2,1)", "Edit40", Qt::Key_Down, "Edit41"},
        {"Down from (2,40) to the first enabled temperature", "Edit80", Qt::Key_Down, "Edit111"},
        {"Down from (3,40) to Close", "Edit120", Qt::Key_Down, "BitBtn2"},
        {"Down in the file name wraps to (1,1)", "Edit122", Qt::Key_Down, "Edit1"},
        {"Up from (2,1) to (1,40)", "Edit41", Qt::Key_Up, "Edit40"},
        {"Up from (3,31) to (2,40)", "Edit111", Qt::Key_Up, "Edit80"},
        {"Up in the file name", "Edit122", Qt::Key_Up, "FileListBox1"},
        {"Down in the file list", "FileListBox1", Qt::Key_Down, "Edit122"},
        {"Up in the file list", "FileListBox1", Qt::Key_Up, "DirectoryListBox1"},
        {"Down in the folder list", "DirectoryListBox1", Qt::Key_Down, "FileListBox1"},
        {"Up in the drive selector", "DriveComboBox1", Qt::Key_Up, "BitBtn3"},
        {"Down in the drive selector", "DriveComboBox1", Qt::Key_Down, "DirectoryListBox1"},
        {"Right (1,5) to (2,5)", "Edit5", Qt::Key_Right, "Edit45"},
        {"Right (2,5) to a disabled temperature", "Edit45", Qt::Key_Right, "Edit45", true},
        {"Right (3,35) wraps to (1,35)", "Edit115", Qt::Key_Right, "Edit35"},
        {"Right (2,35) to (3,35)", "Edit75", Qt::Key_Right, "Edit115"},
        {"Left (1,35) wraps to (3,35)", "Edit35", Qt::Key_Left, "Edit115"},
        {"Left (3,35) to (2,35)", "Edit115", Qt::Key_Left, "Edit75"},
        {"Left (2,1) to (1,1)", "Edit41", Qt::Key_Left, "Edit1"},
        {"Left (1,1) to a disabled temperature", "Edit1", Qt::Key_Left, "Edit1", true},
        {"Left (1,30) to a disabled temperature", "Edit30", Qt::Key_Left, "Edit30", true},
        {"Up (1,1) to the disabled count", "Edit1", Qt::Key_Up, "Edit1", true},
        {"Shift+Right as Right", "Edit5", Qt::ShiftModifier | Qt::Key_Right, "Edit45"},
        {"Ctrl+Left as Left", "Edit35", Qt::ControlModifier | Qt::Key_Left, "Edit115"},
        {"Alt+Down as Down", "Edit40", Qt::AltModifier | Qt::Key_Down, "Edit41"},
        {"Shift+Right refused as Right", "Edit45", Qt::ShiftModifier | Qt::Key_Right, "Edit45", true},
        {"Right in the file name moves nothing", "Edit122", Qt::Key_Right, "Edit122"},
        {"Left in the folder list moves nothing", "DirectoryListBox1", Qt::Key_Left, "DirectoryListBox1"},
        {"Left on Close", "BitBtn2", Qt::Key_Left, "Edit120"},
        {"Up on Close", "BitBtn2", Qt::Key_Up, "Edit120"},
        {"Right on Close", "BitBtn2", Qt::Key_Right, "BitBtn1"},
        {"Down on Close", "BitBtn2", Qt::Key_Down, "BitBtn1"},
        {"Right on Clear Data", "BitBtn3", Qt::Key_Right, "DriveComboBox1"},
        {"Shift+Left on OK", "BitBtn1", Qt::ShiftModifier | Qt::Key_Left, "BitBtn2"},
    };
    for (const Case& c : cases) {
        // The focus is placed anew for each row and checked before the key press, so a row does
        // not depend on where the one before it ended.
        FocusByKeyboard(Find(c.from));
        ASSERT_EQ(FocusName(), c.from) << c.name;
        // The whole list is compared, so an extra dialog fails a row just as a missing one does.
        EXPECT_EQ(Press(c.key), c.refused ? std::vector{FocusRefusedDisplay} : std::vector<SeenDialog>{})
            << c.name;
        EXPECT_EQ(FocusName(), c.to) << c.name;
        // A cell reached from the keyboard has its whole text selected, so typing replaces it.
        if (auto* edit = qobject_cast<EditBox*>(QApplication::focusWidget());
            edit && std::string_view(c.to) != c.from) {
            EXPECT_EQ(edit->selectedText(), edit->text()) << c.name;
        }
    }
}

TEST_F(KeyboardNavigation, SidewaysMovesKeepTheVerticalScrollPosition) {
    FocusByKeyboard(Edit(35));
    // If the window were tall enough to show row 35 without scrolling, the row could not be cut
    // off below and the test would prove nothing.
    ASSERT_GT(Form1->VertScrollPosition(), 0) << "row 35 scrolled into view";
    // Row 35 half below the view: focusing one of its cells in the usual way would scroll.
    const int rowBottom = 96 + 16 * 34 + 20;
    // The view then ends at 650, which hides the lower 10 of the cell's 20 pixels.
    const int cut = rowBottom - ViewHeight() - 10;
    Form1->SetVertScrollPosition(cut);
    // A scroll bar clamps values outside its range, so the position is read back before anything
    // relies on it.
    ASSERT_EQ(Form1->VertScrollPosition(), cut);
    // From Edit35 the keys lead to Edit75, Edit115, around to Edit35, back around to Edit115 and
    // then to Edit75, so the wrap is crossed in both directions.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}) {
        EXPECT_EQ(Press(key), std::vector<SeenDialog>{});
        EXPECT_EQ(Form1->VertScrollPosition(), cut) << "in " << FocusName().toStdString();
        EXPECT_EQ(HorzPosition(), 0);
        EXPECT_TRUE(VertBar()->isVisible());
    }
    EXPECT_EQ(FocusName(), "Edit75");

    // A vertical move scrolls the new cell into view.
    EXPECT_EQ(Press(Qt::Key_Down), std::vector<SeenDialog>{});
    EXPECT_EQ(FocusName(), "Edit76");
    // Edit76 ends 16 pixels lower, at 676, and the view moves just far enough for its lower edge
    // to meet that line.
    EXPECT_EQ(Form1->VertScrollPosition(), rowBottom + 16 - ViewHeight());
}

// The targets are disabled: Edit109 from both cells of row 29, and the count above Edit1. The
// scroll state is read while the dialog is open and again afterwards, since a restore that came
// only after the dialog would pass the second check alone.
TEST_F(KeyboardNavigation, RefusedMoveShowsTheErrorWithTheScrollStateAlreadyRestored) {
    struct Case {
        const char* name;
        int cell;
        Qt::Key key;
    } const cases[] = {
        {"Right in (2,29)", 69, Qt::Key_Right},
        {"Left in (1,29)", 29, Qt::Key_Left},
        {"Up in (1,1)", 1, Qt::Key_Up},
    };
    // Scrolled, with each focused cell still in view.
    const int Scrolled = 90;
    for (const Case& c : cases) {
        FocusByKeyboard(Edit(c.cell));
        // This comes after the focusing, which may scroll by itself. At 90, row 1 starts 6 pixels
        // below the top of the view.
        Form1->SetVertScrollPosition(Scrolled);
        const QString text = Edit(c.cell)->text();
        // No scroll position is -1, so the check below also fails if the dialog never appears.
        int positionShown = -1;
        bool barShown = false;
        // The answer is handed the open dialog, so it reads the window's state first and dismisses
        // the dialog last.
        watcher_.AnswerNext([&](QWidget* display) {
            positionShown = Form1->VertScrollPosition();
            barShown = VertBar()->isVisible();
            DialogWatcher::Dismiss(display);
        });
        EXPECT_EQ(Press(c.key), std::vector{FocusRefusedDisplay}) << c.name;
        EXPECT_EQ(positionShown, Scrolled) << c.name;
        EXPECT_TRUE(barShown) << c.name;
        EXPECT_EQ(Form1->VertScrollPosition(), Scrolled) << c.name;
        EXPECT_TRUE(VertBar()->isVisible()) << c.name;
        EXPECT_EQ(HorzPosition(), 0) << c.name;
        EXPECT_EQ(FocusName(), QStringLiteral("Edit%1").arg(c.cell)) << c.name;
        EXPECT_EQ(Edit(c.cell)->text(), text) << c.name;
    }
}

// After the refusal the cell is as before the key press: the next number typed replaces the
// selected one, or goes in at the caret.
TEST_F(KeyboardNavigation, RefusedSidewaysMoveLeavesTextSelectionAndCaret) {
    struct Case {
        const char* name;
        int cell;
        Qt::Key key;
        int caret; // -1: the whole text selected, as the keyboard focus leaves it
        // With the caret at 2 the 9 goes in behind the second character: "30000.0" becomes
        // "309000.0" and "0.31" becomes "0.931".
        const char* afterTyping;
    } const cases[] = {
        {"Right in (2,5), all selected", CellEdit(GridColumn::ShearRate, 5), Qt::Key_Right, -1, "9"},
        {"Left in (1,5), all selected", CellEdit(GridColumn::Viscosity, 5), Qt::Key_Left, -1, "9"},
        {"Right in (2,5), caret inside", CellEdit(GridColumn::ShearRate, 5), Qt::Key_Right, 2, "309000.0"},
        {"Left in (1,5), caret inside", CellEdit(GridColumn::Viscosity, 5), Qt::Key_Left, 2, "0.931"},
    };
    for (const Case& c : cases) {
        EditBox* cell = Edit(c.cell);
        const QString text = cell->text();
        FocusByKeyboard(cell);
        // Setting the caret drops the selection made by the keyboard focus, so the 9 is inserted
        // instead of replacing the text.
        if (c.caret >= 0)
            cell->setCursorPosition(c.caret);
        // Selection and caret are recorded only now, after the caret was placed, because this is
        // the state the refusal has to keep.
        const QString selected = cell->selectedText();
        const int caret = cell->cursorPosition();

        EXPECT_EQ(Press(c.key), std::vector{FocusRefusedDisplay}) << c.name;

        EXPECT_EQ(FocusName(), cell->objectName()) << c.name;
        EXPECT_EQ(cell->text(), text) << c.name;
        EXPECT_EQ(cell->selectedText(), selected) << c.name;
        EXPECT_EQ(cell->cursorPosition(), caret) << c.name;
        Press(Qt::Key_9);
        EXPECT_EQ(cell->text(), c.afterTyping) << c.name;
        // Two rows use each cell, so without this the later one would start from the "9" typed by
        // the earlier one.
        cell->setText(text);
    }
}

TEST_F(KeyboardNavigation, LeftAndRightInTheFileNameMoveItsCaret) {
    FocusByKeyboard(Edit(FileNameEdit));
    ASSERT_EQ(Edit(FileNameEdit)->selectedText(), "result.txt");
    Press(Qt::Key_Left);
    Press(Qt::Key_Left);
    // The caret starts behind the ten selected characters, and two steps bring it from 10 to 8.
    // Shift+Right then marks the character at index 8, the "x".
    EXPECT_EQ(Edit(FileNameEdit)->cursorPosition(), 8);
    EXPECT_FALSE(Edit(FileNameEdit)->hasSelectedText());
    Press(Qt::ShiftModifier | Qt::Key_Right);
    EXPECT_EQ(Edit(FileNameEdit)->selectedText(), "x");
    EXPECT_EQ(FocusName(), "Edit122");
}

// Two volumes of our own beside "/", the program started in vol1/deep.
class FolderControlKeys : public KeyboardNavigation {
protected:
    // Folders, volumes and the current folder are prepared before the base SetUp, so that they are
    // in place when the window starts.
    void SetUp() override {
        const fs::path base = folder_.path();
        for (const char* made : {"vol1/deep/a", "vol1/deep/b", "vol2"})
            fs::create_directories(base / made);
        for (const char* file : {"vol1/deep/one.txt", "vol1/deep/three.txt", "vol1/deep/two.txt"})
            std::ofstream(base / file) << "x";
        // The order fixes the indexes the tests use: "/" is 0, vol1 is 1 and vol2 is 2.
        OverrideMountedVolumes(
            std::vector<MountedVolume>{{"/", VolumeKind::Fixed, ""},
                                       {(base / "vol1").string(), VolumeKind::Fixed, "ONE"},
                                       {(base / "vol2").string(), VolumeKind::Removable, ""}});
        fs::current_path(base / "vol1/deep");
        KeyboardNavigation::SetUp();
    }
    void TearDown() override {
        // The base teardown comes first, while the made-up volumes are still in force; the empty
        // optional then ends the override for later tests.
        KeyboardNavigation::TearDown();
        OverrideMountedVolumes(std::nullopt);
    }
    QString Path(const char* relative) const {
        return QString::fromStdString((folder_.path() / relative).string());
    }
};

TEST_F(FolderControlKeys, LeftAndRightChooseTheNeighbouringVolume) {
    FocusByKeyboard(Form1->DriveComboBox1);
    // The start folder lies below both "/" and vol1; the deeper volume is the one selected.
    ASSERT_EQ(Form1->DriveComboBox1->currentIndex(), 1);
    EXPECT_EQ(Press(Qt::Key_Right), std::vector<SeenDialog>{});
    EXPECT_EQ(Form1->DriveComboBox1->currentIndex(), 2);
    EXPECT_EQ(CurrentFolder(), Path("vol2"));
    EXPECT_EQ(Press(Qt::Key_Left), std::vector<SeenDialog>{});
    EXPECT_EQ(Form1->DriveComboBox1->currentIndex(), 1);
    // Coming back to vol1 leads to the folder last used there, not to the root of the volume.
    EXPECT_EQ(CurrentFolder(), Path("vol1/deep"));
    EXPECT_EQ(FocusName(), "DriveComboBox1");
    EXPECT_EQ(Form1->VertScrollPosition(), 0);
}

TEST_F(FolderControlKeys, UpAndDownMoveTheFocusAndLeaveTheChoice) {
    FocusByKeyboard(Form1->DriveComboBox1);
    Press(Qt::Key_Down);
    EXPECT_EQ(FocusName(), "DirectoryListBox1");
    EXPECT_EQ(Form1->DriveComboBox1->currentIndex(), 1);

    auto* folders = Form1->DirectoryListBox1;
    // The highlighted row is remembered because Down must leave the list without moving its
    // highlight first.
    const int highlighted = folders->currentRow();
    Press(Qt::Key_Down);
    EXPECT_EQ(FocusName(), "FileListBox1");
    EXPECT_EQ(folders->currentRow(), highlighted);
    EXPECT_EQ(CurrentFolder(), Path("vol1/deep"));
}

TEST_F(FolderControlKeys, LeftAndRightMoveTheHighlightOfTheListsWithoutOpening) {
    for (ListBox* list : std::initializer_list<ListBox*>{Form1->DirectoryListBox1, Form1->FileListBox1}) {
        const std::string name = list->objectName().toStdString();
        FocusByKeyboard(list);
        list->setCurrentRow(0);
        EXPECT_EQ(Press(Qt::Key_Right), std::vector<SeenDialog>{}) << name;
        EXPECT_EQ(list->currentRow(), 1) << name;
        // Right goes from row 1 to 2 and Left back to 1. This needs three lines in each list: with
        // two, Right would have nowhere to go and Left would end on row 0.
        Press(Qt::Key_Right);
        Press(Qt::Key_Left);
        EXPECT_EQ(list->currentRow(), 1) << name;
        EXPECT_EQ(FocusName(), list->objectName());
    }
    // Moving the highlight across subfolders must not enter them, so both the process's folder and
    // the list's own are compared.
    EXPECT_EQ(CurrentFolder(), Path("vol1/deep"));
    EXPECT_EQ(Form1->DirectoryListBox1->Directory(), Path("vol1/deep"));
}

} // namespace

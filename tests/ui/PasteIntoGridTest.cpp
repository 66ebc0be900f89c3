// SPDX-License-Identifier: GPL-3.0-or-later
// A table from a spreadsheet pasted into the grid by key or from a cell's context menu.
#include "tests/ui/WindowFixture.h"

#include "engine/DefaultDataSet.h"

#include "engine/WindowContract.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace viscofit::engine;
using namespace viscofit::ui;

namespace {

// Eighteen rows of viscosity and shear rate under a line of column names, as a spreadsheet
// copies them: CR LF and a line break after the last row.
QString SpreadsheetTable() {
    // A paste has to leave this line out: if it counted as a row, every value would land one row
    // too low.
    QString table = QStringLiteral("Viscosity\tShear rate\r\n");
    // Row 1 gives "0.1" and "1000", row 18 gives "1.8" and "18000".
    for (int row = 1; row <= 18; ++row)
        table += QStringLiteral("%1\t%2\r\n").arg(row / 10.0).arg(row * 1000);
    return table;
}

// The text of cell n stands at index n - 1; the last entry is CountEdit's.
QStringList GridTexts() {
    QStringList texts;
    for (int number = 1; number <= CountEdit; ++number)
        texts.push_back(Form1->Edit(number)->text());
    return texts;
}

// Opens the cell's context menu as a right click does and picks the entry.
void PickFromCellMenu(QWidget* cell, const QString& entry) {
    // Queued before the menu is requested, so that it also runs if the menu holds the caller in an
    // event loop of its own.
    QTimer::singleShot(0, [entry] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failed assertion here leaves only this lambda; the calling test goes on.
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            // The text is compared with its mnemonic sign, so callers pass "&Paste" and not
            // "Paste".
            if (action->text() == entry) {
                action->trigger();
                break;
            }
        }
        // Triggering an action from code does not close its menu, which would otherwise stay open
        // as the active popup.
        menu->close();
    });
    emit cell->customContextMenuRequested(QPoint(4, 4));
    // The offscreen platform gives the activation back to no window when a menu closes.
    Form1->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
}

// One way to paste, as a test parameter. The name becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct PasteWay {
    const char* name;
    std::function<void(QWidget* cell)> paste;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const PasteWay& way, std::ostream* out) {
    *out << way.name;
}

// WindowTest already derives from testing::Test, so only the parameter interface is added.
class PasteTable : public WindowTest, public ::testing::WithParamInterface<PasteWay> {};

TEST_P(PasteTable, FillsTheBlockFromTheFocusedCellAndOneUndoTakesItBack) {
    // Taken before the paste: it is the reference for the untouched temperatures and for the state
    // after the undo.
    const QStringList before = GridTexts();
    QApplication::clipboard()->setText(SpreadsheetTable());
    FocusByKeyboard(Edit(1));

    EXPECT_EQ(RunDispatched([&] { GetParam().paste(Edit(1)); }), std::vector<SeenDialog>{});
    // Row 1 must hold 0.1 and 1000, the first line below the names. The temperature is looked up
    // at its cell number minus one, because the list starts with cell 1.
    for (std::size_t row = 1; row <= 18; ++row) {
        EXPECT_EQ(Edit(CellEdit(GridColumn::Viscosity, row))->text(),
                  QString::number(static_cast<double>(row) / 10.0))
            << row;
        EXPECT_EQ(Edit(CellEdit(GridColumn::ShearRate, row))->text(), QString::number(row * 1000)) << row;
        EXPECT_EQ(Edit(CellEdit(GridColumn::Temperature, row))->text(),
                  before[CellEdit(GridColumn::Temperature, row) - 1]);
    }
    // The line break after row 18 adds no row, and had the line of names been kept, 1.8 would
    // stand here.
    EXPECT_EQ(Edit(CellEdit(GridColumn::Viscosity, 19))->text(), "");

    // A single Ctrl+Z has to restore all 36 cells, not just the one with the focus.
    EXPECT_EQ(Press(Qt::ControlModifier | Qt::Key_Z), std::vector<SeenDialog>{});
    EXPECT_EQ(GridTexts(), before);
}

INSTANTIATE_TEST_SUITE_P(
    AllWays, PasteTable,
    ::testing::Values(
        PasteWay{"CtrlV", [](QWidget* cell) { QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier); }},
        PasteWay{"ShiftInsert",
                 [](QWidget* cell) { QTest::keyClick(cell, Qt::Key_Insert, Qt::ShiftModifier); }},
        PasteWay{"ContextMenu", [](QWidget* cell) { PickFromCellMenu(cell, "&Paste"); }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

using PasteIntoGrid = WindowTest;

// A column has 40 cells, so row 2 is cell 2, 42 and 82. The pasted "280" and "280.00" equal the
// fixed 280.0 as numbers; they are accepted and the cells keep their own spelling.
TEST_F(PasteIntoGrid, ThreeColumnsKeepTheFixedTemperaturesThatMatch) {
    QApplication::clipboard()->setText(QStringLiteral("2.5\t110\t280\n2.1\t650\t280.00\n"));
    FocusByKeyboard(Edit(1));
    EXPECT_EQ(Press(Qt::ControlModifier | Qt::Key_V), std::vector<SeenDialog>{});
    EXPECT_EQ(Edit(1)->text(), "2.5");
    EXPECT_EQ(Edit(42)->text(), "650");
    EXPECT_EQ(Edit(81)->text(), "280.0");
    EXPECT_EQ(Edit(82)->text(), "280.0");
}

TEST_F(PasteIntoGrid, ATableThatDoesNotFitChangesNothingAndSaysWhichRow) {
    // The first table meets a fixed cell with another number, the second covers rows 39 to 41 of
    // 40, and the third needs a column to the right of the last one.
    struct Case {
        const char* clipboard;
        int from;
        const char* message;
    } const cases[] = {
        {"1\t2\t300\n", CellEdit(GridColumn::Viscosity, 5),
         "The pasted table does not fit: row 5 would change the fixed temperature \"280.0\" to \"300\"."},
        {"1\n2\n3\n", CellEdit(GridColumn::Viscosity, 39),
         "The pasted table does not fit: row 41 lies below the last row, 40."},
        {"1\t2\r\n", CellEdit(GridColumn::Temperature, 33),
         "The pasted table does not fit: row 33 has 2 values and runs past the temperature column."},
    };
    // One snapshot serves all cases, since each refused paste must leave the whole grid as it was,
    // including cells whose values would have fitted.
    const QStringList before = GridTexts();
    for (const Case& c : cases) {
        QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        FocusByKeyboard(Edit(c.from));
        EXPECT_EQ(Press(Qt::ControlModifier | Qt::Key_V),
                  (std::vector<SeenDialog>{{"ui_tests", c.message, "none"}}));
        EXPECT_EQ(GridTexts(), before) << c.message;
    }
}

TEST_F(PasteIntoGrid, TextWithoutTabOrLineBreakGoesIntoTheOneCellAsTyped) {
    QApplication::clipboard()->setText(QStringLiteral("7.5"));
    FocusByKeyboard(Edit(2));
    // The cell holds "2.04" and the selection covers ".0", so the pasted text goes between "2" and
    // "4" and gives "27.54".
    Edit(2)->setSelection(1, 2);
    Press(Qt::ControlModifier | Qt::Key_V);
    EXPECT_EQ(Edit(2)->text(), "27.54");
    EXPECT_EQ(Edit(3)->text(), "1.17");
    Press(Qt::ControlModifier | Qt::Key_Z);
    EXPECT_EQ(Edit(2)->text(), "2.04") << "the cell's own undo";
}

TEST_F(PasteIntoGrid, UndoAfterAnEditSinceThePasteTakesBackTheEdit) {
    QApplication::clipboard()->setText(QStringLiteral("5\t6\n"));
    // The two values go to row 19, cells 19 and 59. The 9 is then typed into cell 20, outside the
    // pasted block, and the undo must take back that later edit alone.
    FocusByKeyboard(Edit(19));
    Press(Qt::ControlModifier | Qt::Key_V);
    FocusByKeyboard(Edit(20));
    Press(Qt::Key_9);
    Press(Qt::ControlModifier | Qt::Key_Z);
    EXPECT_EQ(Edit(20)->text(), "");
    EXPECT_EQ(Edit(19)->text(), "5") << "the paste stays";
    EXPECT_EQ(Edit(59)->text(), "6");
}

TEST_F(PasteIntoGrid, CellMenuOffersUndoOfATableWhoseCellsKeptTheirText) {
    QApplication::clipboard()->setText(QStringLiteral("5\t6\n"));
    FocusByKeyboard(Edit(19));
    Press(Qt::ControlModifier | Qt::Key_V);
    // The menu belongs to cell 25, which the paste did not touch: the undo of a table is offered
    // away from its block too.
    RunDispatched([&] { PickFromCellMenu(Edit(25), "&Undo"); });
    EXPECT_EQ(Edit(19)->text(), "");
    EXPECT_EQ(Edit(59)->text(), "");
}

} // namespace

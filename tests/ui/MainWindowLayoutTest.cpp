// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/WindowFixture.h"

#include "engine/DefaultDataSet.h"
#include "engine/WindowContract.h"
#include "ui/folders/DirectoryListBox.h"
#include "ui/folders/DriveComboBox.h"
#include "ui/folders/FileListBox.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

using namespace viscofit::engine;
using namespace viscofit::ui;

namespace {

// Checks how the main window looks and behaves right after it is built: start-up texts, enabled
// state, geometry, fonts, pictures, tab order and scrolling. Most tests compare live controls with
// tables of expected values, finding each control by its object name. DefaultText and
// ExpectedCycle compute the expected texts and tab order from the numbering of the edit boxes,
// which runs down one column after the other. The later tests send real key presses and clicks and
// follow the focus.
std::string DefaultText(int number) {
    if (number == CountEdit)
        return DefaultCount;
    if (number == FileNameEdit)
        return "result.txt";
    // Numbers start at 1 and rows and columns at 0: Edit45 gives row 44 % 40 = 4 and column 44 /
    // 40 = 1, the shear rate of the fifth row. The count and file name must be handled before
    // this, since 121 would give column 3 and pass for a temperature.
    const int row = (number - 1) % 40;
    const int column = (number - 1) / 40;
    // The grid has more rows than the start-up data, and the rows past its end start empty. The
    // cast keeps the comparison between signed numbers.
    if (row >= static_cast<int>(DefaultRows.size()))
        return "";
    const DefaultRow& texts = DefaultRows[static_cast<std::size_t>(row)];
    return column == 0 ? texts.viscosity : column == 1 ? texts.shearRate : texts.temperature;
}

using MainWindowLayout = WindowTest;

TEST_F(MainWindowLayout, StartsWithEighteenRowsTheCountAndTheReportName) {
    for (int number = 1; number <= EditCount; ++number)
        EXPECT_EQ(Edit(number)->text().toStdString(), DefaultText(number)) << "Edit" << number;
}

TEST_F(MainWindowLayout, OnlyTheCountAndTheTemperaturesOfRows1To30AreDisabled) {
    for (int number = 1; number <= EditCount; ++number) {
        // Temperatures fill Edit81 to Edit120, so rows 1 to 30 are Edit81 to Edit110 and the first
        // one enabled is Edit111.
        const bool disabled = (number >= CellEdit(GridColumn::Temperature, 1) &&
                               number <= CellEdit(GridColumn::Temperature, 30)) ||
                              number == CountEdit;
        EXPECT_EQ(Edit(number)->isEnabled(), !disabled) << "Edit" << number;
    }
}

// Rows are 16 apart and columns 152: Edit40 lies at 96 + 39 * 16 = 720 and Edit41 at 56 + 152 =
// 208. Cells are 20 high, so each overlaps the next by 4 pixels. QWidget::geometry counts from the
// parent's corner, so a control moved to another parent needs other numbers here.
TEST_F(MainWindowLayout, PlacesTheControlsAsDesigned) {
    struct Case {
        const char* name;
        QRect geometry;
    } const cases[] = {
        {"Panel1", {80, 8, 489, 33}},
        {"Image1", {160, 8, 321, 22}},
        {"Edit1", {56, 96, 80, 20}},
        {"Edit40", {56, 720, 80, 20}},
        {"Edit41", {208, 96, 80, 20}},
        {"Edit111", {360, 576, 80, 20}},
        {"Edit120", {360, 720, 80, 20}},
        {"Edit121", {176, 56, 65, 20}},
        {"Label42", {456, 736, 4, 12}},
        {"DriveComboBox1", {472, 104, 153, 18}},
        {"DirectoryListBox1", {472, 128, 153, 97}},
        {"FileListBox1", {472, 240, 153, 113}},
        {"GroupBox1", {471, 364, 154, 49}},
        {"Edit122", {12, 17, 120, 20}},
        {"BitBtn1", {495, 424, 110, 33}},
        {"BitBtn3", {495, 472, 110, 25}},
        {"BitBtn2", {495, 512, 110, 33}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(c.name)->geometry(), c.geometry) << c.name;
}

// Label5 is the caption of the count, so from row 5 on the row labels are one number ahead: row 5
// has Label6 and row 30 has Label31. From Label32 on they sit 4 pixels lower than their cells, as
// 96 + 30 * 16 = 576 against 580.
TEST_F(MainWindowLayout, LabelsCarryTheirTextsPlacesFontsAndColours) {
    struct Case {
        const char* name;
        QPoint position;
        const char* text;
        int pixelSize;
        bool bold;
        QColor colour;
    } const cases[] = {
        {"Label48", {8, 8}, "Regression Function : ", 16, false, QColor(128, 0, 0)},
        {"Label5", {32, 58}, "Number of Data Set:", 15, false, Qt::blue},
        {"Label45", {40, 80}, "Viscosity(gf.s/cm2)", 12, true, Qt::black},
        {"Label46", {200, 80}, "Shear Rate(1/s)", 12, true, Qt::black},
        {"Label47", {352, 80}, "Temperature(℃)", 12, true, Qt::black},
        {"Label44", {486, 83}, "Folder for Saving", 15, false, Qt::blue},
        {"Label1", {16, 96}, "  1", 13, true, Qt::black},
        {"Label4", {16, 144}, "  4", 13, true, Qt::black},
        {"Label6", {16, 160}, "  5", 13, true, Qt::black},
        {"Label31", {16, 560}, " 30", 13, true, Qt::black},
        {"Label32", {16, 580}, " 31", 13, true, Qt::black},
        {"Label41", {16, 724}, " 40", 13, true, Qt::black},
    };
    for (const Case& c : cases) {
        auto* label = Find<QLabel>(c.name);
        EXPECT_EQ(label->pos(), c.position) << c.name;
        EXPECT_EQ(label->text().toStdString(), c.text) << c.name;
        EXPECT_EQ(label->font().pixelSize(), c.pixelSize) << c.name;
        EXPECT_EQ(label->font().bold(), c.bold) << c.name;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), c.colour) << c.name;
    }
    // The numbering has a gap, and code that walks the labels by number must allow for it.
    EXPECT_EQ(Form1->findChild<QLabel*>("Label43"), nullptr);
}

TEST_F(MainWindowLayout, DesignFontResolvesToTheInstalledJapaneseGothic) {
    // QFont returns the family that was asked for, QFontInfo the one actually found, so the pair
    // shows that the system maps one to the other.
    EXPECT_EQ(Edit(1)->font().family().toStdString(), "ＭＳ Ｐゴシック");
    EXPECT_EQ(QFontInfo(Edit(1)->font()).family().toStdString(), "IPAPGothic");
}

TEST_F(MainWindowLayout, ShowsTheFormulaPictureUnscaledOnItsBackground) {
    const QPixmap picture = Find<QLabel>("Image1")->pixmap();
    // The picture is 19 high in a control 22 high, so stretching it to fit would change this size.
    ASSERT_EQ(picture.size(), QSize(321, 19));
    const QImage image = picture.toImage();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(236, 233, 216));
    EXPECT_EQ(image.pixelColor(320, 18), QColor(236, 233, 216));
    int dark = 0;
    // Each comparison adds 1 for a dark pixel and 0 otherwise. The background is far lighter than
    // 96, so an empty picture would count none.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 96;
    EXPECT_GT(dark, 300) << "the formula's text";
}

TEST_F(MainWindowLayout, ButtonsAreCaptionedAndShowThePictureOfTheirKind) {
    struct Case {
        const char* name;
        const char* caption;
    } const cases[] = {{"BitBtn1", "OK"}, {"BitBtn2", "Close(&C)"}, {"BitBtn3", "Clear Data(&R)"}};
    for (const Case& c : cases) {
        auto* button = Find<BitButton>(c.name);
        // text() returns the caption with its ampersand, which marks the shortcut letter and is
        // not drawn as such.
        EXPECT_EQ(button->text().toStdString(), c.caption) << c.name;
        EXPECT_FALSE(button->icon().isNull()) << c.name;
    }
}

TEST_F(MainWindowLayout, EditBoxesTakeTextsOfAnyLength) {
    // QLineEdit stops at 32767 characters by default, so a text of 40000 is cut unless that limit
    // was raised.
    const QString longText(40000, QLatin1Char('7'));
    for (int number : {1, CellEdit(GridColumn::Temperature, 40), CountEdit, FileNameEdit}) {
        Edit(number)->setText(longText);
        EXPECT_EQ(Edit(number)->text().size(), longText.size()) << "Edit" << number;
    }
    FocusByKeyboard(Edit(2));
    Edit(2)->setText(longText);
    // The caret goes to the end without selecting, so the 8 is appended as character 40001 instead
    // of replacing the text.
    Edit(2)->end(false);
    QTest::keyClick(Edit(2), Qt::Key_8);
    EXPECT_EQ(Edit(2)->text(), longText + "8");
}

TEST_F(MainWindowLayout, HasItsCaptionAndStartsWithTheFocusOnTheFirstCellSelected) {
    EXPECT_EQ(Form1->windowTitle().toStdString(), "Viscosity Data Regression");
    EXPECT_EQ(FocusName(), "Edit1");
    EXPECT_EQ(Edit(1)->selectedText(), "2.44");
}

// The cycle has 97 stops: 80 cells of the first two columns, 10 temperatures and 7 other controls.
// Disabled boxes are left out because Tab skips them. Close comes before OK, as it also does for
// the Down key.
std::vector<std::string> ExpectedCycle() {
    std::vector<std::string> cycle;
    for (int number = 1; number <= 80; ++number)
        cycle.push_back("Edit" + std::to_string(number));
    for (int number = CellEdit(GridColumn::Temperature, 31); number <= LastCellEdit; ++number)
        cycle.push_back("Edit" + std::to_string(number));
    for (const char* name :
         {"BitBtn2", "BitBtn1", "BitBtn3", "DriveComboBox1", "DirectoryListBox1", "FileListBox1", "Edit122"})
        cycle.push_back(name);
    return cycle;
}

std::vector<std::string> WalkTabCycle(bool backwards) {
    std::vector<std::string> visited;
    // The limit lies well above the 97 stops, so a walk that never returns to Edit1 ends with a
    // failed comparison instead of hanging.
    for (std::size_t step = 0; step < 200; ++step) {
        QWidget* focused = QApplication::focusWidget();
        // The control is recorded before the key is sent, so the list begins with the starting
        // control and does not repeat it at the end.
        visited.push_back(focused->objectName().toStdString());
        QTest::keyClick(focused, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        if (QApplication::focusWidget()->objectName() == "Edit1")
            break;
    }
    return visited;
}

TEST_F(MainWindowLayout, TabWalksTheEnabledControlsInTabOrderAndWraps) {
    EXPECT_EQ(WalkTabCycle(false), ExpectedCycle());

    std::vector<std::string> backwards = ExpectedCycle();
    // Both walks start on Edit1, so the first entry stays and only the rest is reversed: Edit1,
    // Edit122, FileListBox1 and so on down to Edit2. The first walk has to end on Edit1 for this
    // to hold.
    std::reverse(backwards.begin() + 1, backwards.end());
    EXPECT_EQ(WalkTabCycle(true), backwards);
}

TEST_F(MainWindowLayout, KeyboardFocusSelectsTheWholeTextAndAClickPlacesTheCaret) {
    QTest::keyClick(Edit(1), Qt::Key_Tab);
    EXPECT_EQ(Edit(2)->selectedText(), "2.04");

    // The click lands near the left edge, at half the cell's height, and must not select the text
    // as Tab does.
    QTest::mouseClick(Edit(44), Qt::LeftButton, Qt::NoModifier, QPoint(4, 10));
    EXPECT_EQ(FocusName(), "Edit44");
    EXPECT_FALSE(Edit(44)->hasSelectedText());
}

TEST_F(MainWindowLayout, ClientAreaScrollsToTheFocusedCell) {
    EXPECT_EQ(Form1->VertScrollPosition(), 0);
    Edit(39)->setFocus(Qt::TabFocusReason);
    // A real Tab press moves the focus into the last row, which lies below the view at the start.
    QTest::keyClick(Edit(39), Qt::Key_Tab);
    ASSERT_EQ(FocusName(), "Edit40");
    const int scrolled = Form1->VertScrollPosition();
    EXPECT_GT(scrolled, 0);
    // The cell's place is converted to window coordinates, which already include the scrolling, so
    // the whole cell can be tested against the window.
    const QRect inWindow(Edit(40)->mapTo(Form1, QPoint(0, 0)), Edit(40)->size());
    EXPECT_TRUE(Form1->rect().contains(inWindow))
        << "the cell is in view: cell at " << inWindow.y() << ".." << inWindow.bottom()
        << " in a window of height " << Form1->height() << ", scrolled by " << scrolled;

    // Switching the scrolling off also returns the view to the top, so a caller who wants the old
    // position has to save it first.
    Form1->SetAutoScroll(false);
    EXPECT_EQ(Form1->VertScrollPosition(), 0);
    // The last cell is in row 40 as well and would scroll the view if scrolling were on.
    Edit(LastCellEdit)->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(Form1->VertScrollPosition(), 0) << "no scrolling while it is off";
    Form1->SetAutoScroll(true);
    // The position is set again after switching on, and not before, because it stays at 0 while
    // scrolling is off.
    Form1->SetVertScrollPosition(scrolled);
    EXPECT_EQ(Form1->VertScrollPosition(), scrolled);
}

} // namespace

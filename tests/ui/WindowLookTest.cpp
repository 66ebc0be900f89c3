// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows tell a user on any desktop: which button Enter presses, why a cell is
// greyed, and texts that stay readable whatever the desktop's colours.
#include "tests/ui/WindowFixture.h"

#include "engine/WindowContract.h"
#include "ui/ConfDataClear.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

using namespace viscofit::engine;
using namespace viscofit::ui;

namespace {

using WindowLook = WindowTest;

// Checks the windows partly by the pixels they draw and partly by their tooltips, sizes and button
// states. Picture turns a widget into an image of one fixed format, which PixelsOfColour searches
// for the dots of the focus line and TextContrast for the legibility of a text. The contrast test
// runs on DarkDesktop, which has to set the application's palette before the common set-up creates
// the windows.
QImage Picture(QWidget* control) {
    return control->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels of the colour along the row, between the button's edges.
int PixelsOfColour(const QImage& image, int y, QRgb colour) {
    int count = 0;
    // Six pixels are left out at either end, so width - 12 pixels are looked at; the focus test's
    // limits use the same number.
    for (int x = 6; x < image.width() - 6; ++x)
        count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

TEST_F(WindowLook, TheFocusIsADottedRectangleAndTheDefaultFrameMarksWhatEnterPresses) {
    BitButton* ok = Form1->BitBtn1;
    BitButton* close = Form1->BitBtn2;
    const QRgb dots = close->palette().color(QPalette::ButtonText).rgb();
    // The rectangle's top edge runs 4 pixels inside the button.
    constexpr int FocusRow = 4;

    // With the focus in a cell, Enter presses OK. The pictures taken now are what the focused
    // state is compared with.
    FocusByKeyboard(Edit(1));
    const QImage okAsDefault = Picture(ok);
    const QImage closeUnfocused = Picture(close);
    EXPECT_TRUE(ok->PressedByEnter());
    EXPECT_FALSE(close->PressedByEnter());
    // Without the focus no pixel of the row has the text colour, so the dots counted later come
    // from the focus alone.
    EXPECT_EQ(PixelsOfColour(closeUnfocused, FocusRow, dots), 0);

    FocusByKeyboard(close);
    const QImage closeFocused = Picture(close);
    EXPECT_FALSE(ok->PressedByEnter());
    EXPECT_TRUE(close->PressedByEnter());
    const int dotted = PixelsOfColour(closeFocused, FocusRow, dots);
    // A button 112 pixels wide has 100 pixels looked at: the dots must number more than 25 and
    // fewer than 50, while a solid line would give 100.
    EXPECT_GT(dotted, (close->width() - 12) / 4) << "a dotted line";
    EXPECT_LT(dotted, (close->width() - 12) / 2) << "not a solid frame";
    EXPECT_NE(Picture(ok), okAsDefault) << "the default frame left OK for the focused button";
}

TEST_F(WindowLook, FixedCellsSayWhyWhenThePointerRestsOnThem) {
    const QString fixedTemperature =
        "Fixed: the temperatures of rows 1–30 cannot be changed; rows 1–18 are measured at 280, 285 "
        "and 290 °C.";
    struct Case {
        int edit;
        QString tip;
    } const cases[] = {
        {CountEdit, "Fixed: the count is 18."},
        {CellEdit(GridColumn::Temperature, 1), fixedTemperature},
        {CellEdit(GridColumn::Temperature, 30), fixedTemperature},
        {CellEdit(GridColumn::Temperature, 31), {}},
        {CellEdit(GridColumn::Viscosity, 1), {}},
    };
    for (const Case& c : cases) {
        // Rows 1 and 30 share one text, so a tip left over from row 1 would satisfy the wait for
        // row 30.
        QToolTip::hideText();
        EditBox* cell = Edit(c.edit);
        // The pointer goes to the neighbouring pixel first, so that the second call is a real
        // movement over the cell.
        QTest::mouseMove(cell, cell->rect().center() + QPoint(0, -1));
        QTest::mouseMove(cell, cell->rect().center());
        if (c.tip.isEmpty()) {
            EXPECT_TRUE(cell->toolTip().isEmpty()) << c.edit;
            continue;
        }
        // A tooltip comes up only after the pointer has rested for a while, hence the wait of up
        // to 3 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == c.tip; }, 3000))
            << c.edit << ": " << QToolTip::text().toStdString();
    }
    QToolTip::hideText();
}

TEST_F(WindowLook, TheSmallestWindowStillShowsTheThreeButtonsWhole) {
    // A size below the minimum is raised to the minimum, so this asks for the smallest window
    // there is.
    Form1->resize(1, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(Form1->size(), Form1->minimumSize());
    EXPECT_LT(Form1->width(), 671 / 3);
    EXPECT_LT(Form1->height(), 585 / 3);
    // The | of two rectangles is the smallest one that encloses both, here the space the three
    // buttons take together.
    const QRect buttons =
        Form1->BitBtn1->geometry() | Form1->BitBtn2->geometry() | Form1->BitBtn3->geometry();
    const auto* viewport = Form1->BitBtn1->parentWidget()->parentWidget();
    EXPECT_GE(viewport->width(), buttons.width());
    EXPECT_GE(viewport->height(), buttons.height());
}

// WCAG's relative luminance and contrast ratio.
double Luminance(QRgb colour) {
    // Turns an sRGB channel into linear light: 32 becomes about 0.126 and then about 0.014.
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

// The order of the colours does not matter. Equal colours give 1, black and white 1.05 / 0.05 =
// 21.
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The background is the area's most frequent colour, the text its pixel that stands out most.
double TextContrast(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    // The bounds are inclusive because QRect's bottom() and right() are the last row and column
    // inside. The area must not be empty and must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    const QRgb background = std::ranges::max_element(counts, {}, &std::pair<const QRgb, int>::second)->first;
    // 1 is the ratio of the background with itself, so an area without text returns 1.
    double most = 1;
    for (const auto& [colour, count] : counts)
        most = std::max(most, Contrast(colour, background));
    return most;
}

class DarkDesktop : public WindowTest {
protected:
    void SetUp() override {
        // Written before the windows are created, so that the current folder already holds a file
        // for the file list.
        std::ofstream(folder_.path() / "banana_q.txt") << "1\n";
        QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::ButtonText, Qt::white);
        dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
        QApplication::setPalette(dark);
        WindowTest::SetUp();
    }
    // The windows go first; then the default palette comes back, because it belongs to the
    // application and would colour the tests that follow.
    void TearDown() override {
        WindowTest::TearDown();
        QApplication::setPalette(QPalette());
    }
};

TEST_F(DarkDesktop, TextsOfCellsLabelsButtonsAndListsKeepTheirContrast) {
    struct Sample {
        QWidget* window;
        const char* name;
    } const samples[] = {
        {Form1, "Edit1"},        {Form1, "Edit81"},  {Form1, "Edit121"},
        {Form1, "Label1"},       {Form1, "Label45"}, {Form1, "Label5"},
        {Form1, "BitBtn1"},      {Form1, "BitBtn3"}, {Form1, "DirectoryListBox1"},
        {Form1, "FileListBox1"}, {Form2, "Label1"},  {Form2, "BitBtn2"},
    };
    // Each window is drawn once and its picture shared by its samples.
    std::map<QWidget*, QImage> pictures;
    for (const Sample& s : samples) {
        auto* control = s.window->findChild<QWidget*>(s.name);
        ASSERT_NE(control, nullptr) << s.name;
        if (!pictures.contains(s.window))
            pictures[s.window] = Picture(s.window);
        // The control's place in the window's picture, less 2 pixels on each side to keep its
        // outer edge out.
        const QRect area(control->mapTo(s.window, QPoint(2, 2)), control->size() - QSize(4, 4));
        // 4.5 is WCAG's minimum for text of normal size. A sample that draws no text has ratio 1
        // and fails as well.
        EXPECT_GE(TextContrast(pictures[s.window], area), 4.5)
            << s.window->objectName().toStdString() << " " << s.name;
    }
}

} // namespace

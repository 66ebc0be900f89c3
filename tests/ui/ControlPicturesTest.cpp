// SPDX-License-Identifier: GPL-3.0-or-later
// What the controls look like, checked on their pictures as rendered.
#include "tests/ui/WindowFixture.h"

#include "engine/WindowContract.h"
#include "ui/folders/DirectoryListBox.h"
#include "ui/folders/FileListBox.h"

#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

using namespace viscofit::engine;
using namespace viscofit::ui;

namespace {

// Judges controls by their rendered pixels. Picture grabs a widget in one fixed pixel format, and
// Differs decides whether two colours count as different. Most tests take pictures of a control in
// two states and look at where they differ: DifferingRows gives the vertical extent of what was
// drawn, DifferingPixels counts inside an area, and InkHeight tells how tall the same text is when
// nothing cuts it. The group box test reads a single picture against its own background colour.
QImage Picture(QWidget* control) {
    return control->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Takes the largest difference among the four channels, so faint smoothing at glyph edges is
// ignored. A channel going from 255 to 207 differs by 48 and does not count; 255 to 206 does.
bool Differs(QRgb a, QRgb b) {
    const int most = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                               std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
    return most > 48;
}

// The area must lie inside both pictures, as pixel() has no valid answer outside. QRect's bottom()
// and right() are the last row and column within it, hence <= in both loops.
int DifferingPixels(const QImage& a, const QImage& b, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += Differs(a.pixel(x, y), b.pixel(x, y));
    return count;
}

using ControlPictures = WindowTest;

// The rows in which two pictures of the same size differ, as [first, last]; last < 0 when none.
std::pair<int, int> DifferingRows(const QImage& a, const QImage& b) {
    // Start values that any differing row replaces. Equal pictures 60 rows high return {60, -1},
    // so callers test the second value before they trust the height.
    int first = a.height();
    int last = -1;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (Differs(a.pixel(x, y), b.pixel(x, y))) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
        }
    }
    return {first, last};
}

// How many rows the text's glyphs take when nothing cuts them.
int InkHeight(const QString& text, const QFont& font) {
    // The baseline is at row 40 of 60, which leaves room for accents above and descenders below. A
    // font too large for this canvas would be cut here too and make the reference height too
    // small.
    QImage blank(200, 60, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    // The copy shares its pixels with blank until painting starts; then Qt gives it its own, so
    // blank stays white for the comparison.
    QImage written = blank;
    QPainter painter(&written);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(4, 40), text);
    painter.end();
    const auto [first, last] = DifferingRows(blank, written);
    // Both ends are inclusive: ink in rows 30 to 43 is 14 rows high.
    return last - first + 1;
}

// The next row's cell covers the bottom 4 pixels of each cell, its frame starting 16 pixels
// down: descenders, '_' and a comma decimal separator must show, uncut, with a clear row
// above that frame, or "1,5" reads as "1.5".
TEST_F(ControlPictures, CellTextShowsWhollyInTheUncoveredPartOfTheCell) {
    constexpr int NextCellFrame = 16;
    EditBox* cell = Edit(CellEdit(GridColumn::ShearRate, 20));
    // Taken before any text is set, so the cell's frame and background cancel out in the
    // comparisons and only glyphs remain.
    const QImage empty = Picture(cell);
    cell->setText(QStringLiteral("1"));
    // A digit stands on the baseline; the font's descent, where any glyph may reach, lies below.
    const int baseline = DifferingRows(empty, Picture(cell)).second + 1;
    // With the digit's last row at 11 the baseline is 12; a descent of 3 then gives 15, the most
    // the check below allows.
    const int descent = QFontMetrics(cell->font()).descent();
    EXPECT_LE(baseline + descent, NextCellFrame - 1) << "baseline " << baseline << ", descent " << descent;

    // The accented capital reaches higher than the other glyphs, so the last text tests for a cut
    // at the top as well as at the bottom.
    for (const QString& text :
         {QStringLiteral("1,5"), QStringLiteral("gjpqy_,"), QStringLiteral("Égjpqy_,")}) {
        cell->setText(text);
        const auto [top, bottom] = DifferingRows(empty, Picture(cell));
        ASSERT_GE(bottom, 0) << "the text is drawn";
        // Ink may reach row 14 at most, which keeps row 15 clear above the frame at row 16.
        EXPECT_LT(bottom, NextCellFrame - 1)
            << text.toStdString() << " drawn from " << top << " down to " << bottom;
        EXPECT_GE(bottom - top + 1, InkHeight(text, cell->font()))
            << text.toStdString() << " cut: drawn from " << top << " down to " << bottom;
    }
}

// A file list line shows its name whole: descenders and '_' uncut, or "banana_q.txt" reads
// "banana q.txt".
TEST_F(ControlPictures, FileListLineShowsItsNameWhole) {
    ListBox* list = Form1->FileListBox1;
    const QImage empty = Picture(list->viewport());
    for (const QString& name :
         {QStringLiteral("banana_q.txt"), QStringLiteral("gjpqy_,"), QStringLiteral("Égjpqy_,")}) {
        // The list must hold only the name under test, so the file of the previous round goes
        // first.
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            std::filesystem::remove(entry);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the list is updated.
        std::ofstream(folder_.path() / name.toStdString()) << "x";
        Form1->FileListBox1->Update();
        ASSERT_EQ(list->count(), 1);

        // visualRect() is in viewport coordinates, which is why the pictures are taken of the
        // viewport and not of the list with its frame.
        const QRect line = list->visualRect(list->model()->index(0, 0));
        const auto [top, bottom] = DifferingRows(empty, Picture(list->viewport()));
        ASSERT_GE(bottom, 0) << "the name is drawn";
        EXPECT_LE(bottom, line.bottom()) << name.toStdString() << " drawn below its line";
        EXPECT_GE(bottom - top + 1, InkHeight(name, list->font()))
            << name.toStdString() << " cut: drawn from " << top << " down to " << bottom;
    }
}

bool IsCaptionBlue(QRgb pixel) {
    // Pure blue (0, 0, 255) passes. White and grey fail because red and green must stay below 120,
    // so the frame and background are not taken for the caption.
    return qBlue(pixel) > 150 && qRed(pixel) < 120 && qGreen(pixel) < 120;
}

TEST_F(ControlPictures, SaveFileNameFrameRunsThroughItsCaptionAndHoldsTheField) {
    QWidget* group = Find("GroupBox1");
    ASSERT_EQ(group->geometry(), QRect(471, 364, 154, 49));
    const QImage image = Picture(group);
    // A point near the lower left, inside the frame, gives the background colour that the line and
    // edge checks compare with.
    const QRgb background = image.pixel(4, image.height() - 6);

    // The frame's top line: the first row drawn right across, to the right of the caption.
    int line = -1;
    // For the 154 pixel width this tests columns 120 to 149. One background pixel rules a row out,
    // and the search ends at the first row that passes.
    for (int y = 0; y < image.height() && line < 0; ++y) {
        bool across = true;
        for (int x = 120; x < image.width() - 4; ++x)
            across = across && Differs(image.pixel(x, y), background);
        if (across)
            line = y;
    }
    ASSERT_GE(line, 0) << "no frame line";

    int captionTop = image.height();
    int captionBottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsCaptionBlue(image.pixel(x, y))) {
                captionTop = std::min(captionTop, y);
                captionBottom = std::max(captionBottom, y);
            }
        }
    }
    ASSERT_GE(captionBottom, 0) << "no caption";
    // The caption must start above the line and end below it: rows 1 to 11 with the line at 6
    // would pass, a caption resting on the line would not.
    EXPECT_LT(captionTop, line) << "caption " << captionTop << ".." << captionBottom << ", line " << line;
    EXPECT_GT(captionBottom, line) << "caption " << captionTop << ".." << captionBottom << ", line " << line;

    for (int y = line; y < image.height() - 2; ++y) {
        EXPECT_TRUE(Differs(image.pixel(0, y), background)) << "left edge at " << y;
        EXPECT_TRUE(Differs(image.pixel(image.width() - 2, y), background)) << "right edge at " << y;
    }
    // In the 154 by 49 group this covers columns 2 to 151 and rows line + 2 to 46. geometry() is
    // relative to a widget's parent, so the check has meaning only while the group is the field's
    // parent.
    const QRect inside(2, line + 2, image.width() - 4, image.height() - line - 4);
    EXPECT_TRUE(inside.contains(Edit(FileNameEdit)->geometry()));
}

TEST_F(ControlPictures, FolderPicturesTellApartAt16Pixels) {
    // Created before the list is built, since nothing here refreshes the list afterwards.
    std::filesystem::create_directory(folder_.path() / "sub");
    DirectoryListBox list;
    // With three lines or more, row 0, the next to last and the last are different lines, so each
    // picture comes from its own line.
    ASSERT_GE(list.count(), 3);
    const auto picture = [&](int row) {
        return list.item(row)->icon().pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage open = picture(0);
    const QImage current = picture(list.count() - 2);
    const QImage closed = picture(list.count() - 1);
    ASSERT_EQ(list.item(list.count() - 1)->text(), "sub");
    // 256 pixels in all; a sixth is 42.67, which gives the 42 below.
    const QRect all(0, 0, 16, 16);
    // A sixth of the picture at least.
    constexpr int Apart = 42;
    EXPECT_GE(DifferingPixels(open, closed, all), Apart);
    EXPECT_GE(DifferingPixels(open, current, all), Apart);
    EXPECT_GE(DifferingPixels(current, closed, all), Apart);
}

TEST_F(ControlPictures, FolderAndFileListsShowWhereTheFocusIs) {
    struct Case {
        const char* name;
        ListBox* list;
    } const cases[] = {
        {"highlighted folder line", Form1->DirectoryListBox1},
        {"empty file list", Form1->FileListBox1},
    };
    ASSERT_EQ(Form1->FileListBox1->count(), 0);
    for (const Case& c : cases) {
        FocusByKeyboard(c.list);
        const QImage focused = Picture(c.list->viewport());
        // Moving the focus to another control leaves the list's content as it was, so the two
        // pictures differ by the focus mark.
        FocusByKeyboard(Edit(FileNameEdit));
        const QImage unfocused = Picture(c.list->viewport());
        // An empty list has no current line to locate, so the top 12 rows of its viewport are
        // searched instead.
        const QRect line = c.list->count() > 0 ? c.list->visualRect(c.list->currentIndex())
                                               : QRect(0, 0, c.list->viewport()->width(), 12);
        EXPECT_GE(DifferingPixels(focused, unfocused, line), 40) << c.name;
    }
}

} // namespace

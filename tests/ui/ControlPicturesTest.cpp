// SPDX-License-Identifier: GPL-3.0-or-later
// What the controls look like, checked on their pictures as rendered.
#include "WindowFixture.h"

#include "engine/WindowContract.h"
#include "ui/folders/DirectoryListBox.h"
#include "ui/folders/FileListBox.h"

#include <QIcon>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

QImage Picture(QWidget* control) {
    return control->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

bool Differs(QRgb a, QRgb b) {
    const int most = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                               std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
    return most > 48;
}

int DifferingPixels(const QImage& a, const QImage& b, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += Differs(a.pixel(x, y), b.pixel(x, y));
    return count;
}

using ControlPictures = WindowTest;

// The next row's cell covers the bottom 4 pixels of each cell: descenders, '_' and a comma
// decimal separator must show above it.
TEST_F(ControlPictures, CellTextShowsWhollyInTheUncoveredPartOfTheCell) {
    EditBox* cell = Edit(CellEdit(GridColumn::ShearRate, 20));
    const QImage empty = Picture(cell);
    cell->setText(QStringLiteral("Égjpqy_,"));
    const QImage written = Picture(cell);

    int top = written.height();
    int bottom = -1;
    for (int y = 0; y < written.height(); ++y) {
        for (int x = 0; x < written.width(); ++x) {
            if (Differs(empty.pixel(x, y), written.pixel(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(bottom, 0) << "the text is drawn";
    EXPECT_LT(bottom, 16) << "text drawn from " << top << " down to " << bottom;
    EXPECT_GE(top, 1);
}

bool IsCaptionBlue(QRgb pixel) {
    return qBlue(pixel) > 150 && qRed(pixel) < 120 && qGreen(pixel) < 120;
}

TEST_F(ControlPictures, SaveFileNameFrameRunsThroughItsCaptionAndHoldsTheField) {
    QWidget* group = Find("GroupBox1");
    ASSERT_EQ(group->geometry(), QRect(471, 364, 154, 49));
    const QImage image = Picture(group);
    const QRgb background = image.pixel(4, image.height() - 6);

    // The frame's top line: the first row drawn right across, to the right of the caption.
    int line = -1;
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
    EXPECT_LT(captionTop, line) << "caption " << captionTop << ".." << captionBottom << ", line " << line;
    EXPECT_GT(captionBottom, line) << "caption " << captionTop << ".." << captionBottom << ", line " << line;

    for (int y = line; y < image.height() - 2; ++y) {
        EXPECT_TRUE(Differs(image.pixel(0, y), background)) << "left edge at " << y;
        EXPECT_TRUE(Differs(image.pixel(image.width() - 2, y), background)) << "right edge at " << y;
    }
    const QRect inside(2, line + 2, image.width() - 4, image.height() - line - 4);
    EXPECT_TRUE(inside.contains(Edit(FileNameEdit)->geometry()));
}

TEST_F(ControlPictures, FolderPicturesTellApartAt16Pixels) {
    std::filesystem::create_directory(folder_.path() / "sub");
    DirectoryListBox list;
    ASSERT_GE(list.count(), 3);
    const auto picture = [&](int row) {
        return list.item(row)->icon().pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage open = picture(0);
    const QImage current = picture(list.count() - 2);
    const QImage closed = picture(list.count() - 1);
    ASSERT_EQ(list.item(list.count() - 1)->text(), "sub");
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
        QListWidget* list;
    } const cases[] = {
        {"highlighted folder line", Form1->DirectoryListBox1},
        {"empty file list", Form1->FileListBox1},
    };
    ASSERT_EQ(Form1->FileListBox1->count(), 0);
    for (const Case& c : cases) {
        FocusByKeyboard(c.list);
        const QImage focused = Picture(c.list->viewport());
        FocusByKeyboard(Edit(FileNameEdit));
        const QImage unfocused = Picture(c.list->viewport());
        const QRect line = c.list->count() > 0 ? c.list->visualItemRect(c.list->currentItem())
                                               : QRect(0, 0, c.list->viewport()->width(), 12);
        EXPECT_GE(DifferingPixels(focused, unfocused, line), 40) << c.name;
    }
}

} // namespace

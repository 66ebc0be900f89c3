// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/FolderPictures.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include <functional>

namespace viscofit::ui {

namespace {

// Draws small folder icons from plain shapes. Each picture is a routine handed to Draw, which
// supplies a transparent square and a painter with the outline pen set. Later shapes cover earlier
// ones, so the order of the calls is part of the picture.
constexpr int Size = 16;
const QColor Outline(0x6B, 0x4E, 0x0E);
const QColor Body(0xF2, 0xC9, 0x4C);
const QColor Shine(0xFB, 0xE9, 0xA8);
const QColor Inside(0xA8, 0x78, 0x14);
const QColor Flap(0xFA, 0xE3, 0x8C);
const QColor Sheet(0xFF, 0xFF, 0xFF);
const QColor SheetLines(0x80, 0x80, 0x80);

QIcon Draw(const std::function<void(QPainter&)>& draw) {
    QPixmap picture(Size, Size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Outline);
    draw(painter);
    // Painting ends before the icon takes its copy of the picture.
    painter.end();
    return QIcon(picture);
}

void DrawTab(QPainter& painter, const QColor& fill) {
    painter.setBrush(fill);
    // With its outline the tab covers y 2 to 4, sharing its bottom edge with the folder drawn from
    // y 4.
    painter.drawRect(1, 2, 5, 2);
}

// The back of an open folder, dark inside, and its front flap tipped forward.
void DrawOpen(QPainter& painter, bool withSheet) {
    DrawTab(painter, Body);
    painter.setBrush(Inside);
    painter.drawRect(1, 4, 12, 9);
    if (withSheet) {
        painter.setBrush(Sheet);
        painter.drawRect(4, 1, 8, 9);
        painter.setPen(SheetLines);
        // Lines at y 3, 5 and 7; the top edge of the flap, drawn later, covers the last.
        for (int y = 3; y <= 7; y += 2)
            painter.drawLine(6, y, 10, y);
        // The flap needs the outline colour again.
        painter.setPen(Outline);
    }
    painter.setBrush(Flap);
    painter.drawPolygon(QPolygon({QPoint(4, 7), QPoint(15, 7), QPoint(12, 13), QPoint(1, 13)}));
}

} // namespace

QIcon OpenFolderPicture() {
    return Draw([](QPainter& painter) { DrawOpen(painter, false); });
}

QIcon CurrentFolderPicture() {
    return Draw([](QPainter& painter) { DrawOpen(painter, true); });
}

QIcon ClosedFolderPicture() {
    return Draw([](QPainter& painter) {
        DrawTab(painter, Body);
        painter.setBrush(Body);
        painter.drawRect(1, 4, 13, 9);
        // The shine lies just inside the outline, which runs along y 4 and down x 1 and 14.
        painter.setPen(Shine);
        painter.drawLine(2, 5, 13, 5);
    });
}

} // namespace viscofit::ui

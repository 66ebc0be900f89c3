// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/ListBox.h"

#include "ui/folders/FolderItemDelegate.h"

#include <QKeyEvent>
#include <QPainter>

namespace viscofit::ui {

// Fits QListView to the folder controls: a delegate draws and measures the lines, sideways keys
// become vertical ones before the base class sees them, and an empty list paints its own focus
// mark. The least line height is kept here besides going to the delegate, so that this mark is as
// tall as a line would be.
ListBox::ListBox(int minimumLineHeight, QWidget* parent)
    : QListView(parent), minimumLineHeight_(minimumLineHeight) {
    setItemDelegate(new FolderItemDelegate(minimumLineHeight, this));
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int ListBox::count() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int ListBox::currentRow() const {
    // An invalid index has row -1, so that is the answer when no line is current.
    return currentIndex().row();
}

void ListBox::setCurrentRow(int row) {
    if (model())
        setCurrentIndex(model()->index(row, 0, rootIndex()));
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) {
        QListView::keyPressEvent(event);
        return;
    }
    QKeyEvent vertical(event->type(), event->key() == Qt::Key_Left ? Qt::Key_Up : Qt::Key_Down,
                       event->modifiers(), event->text(), event->isAutoRepeat(),
                       static_cast<quint16>(event->count()));
    QListView::keyPressEvent(&vertical);
    // The view judged the copy, so its verdict is carried back; a key left unused can then go on
    // to the parent widget.
    event->setAccepted(vertical.isAccepted());
}

void ListBox::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    // Where there are lines, the delegate draws the mark on the current one.
    if (count() != 0 || !hasFocus())
        return;
    QPainter painter(viewport());
    const int lineHeight = FolderItemDelegate::LineHeight(minimumLineHeight_, fontMetrics());
    FolderItemDelegate::DrawFocusRect(painter, QRect(0, 0, viewport()->width(), lineHeight),
                                      palette().color(QPalette::Text));
}

} // namespace viscofit::ui

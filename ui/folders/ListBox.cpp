// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/ListBox.h"

#include "ui/folders/FolderItemDelegate.h"

#include <QKeyEvent>
#include <QPainter>

namespace viscofit::ui {

ListBox::ListBox(int itemHeight, QWidget* parent) : QListWidget(parent), itemHeight_(itemHeight) {
    setItemDelegate(new FolderItemDelegate(itemHeight, this));
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) {
        QListWidget::keyPressEvent(event);
        return;
    }
    QKeyEvent vertical(event->type(), event->key() == Qt::Key_Left ? Qt::Key_Up : Qt::Key_Down,
                       event->modifiers(), event->text(), event->isAutoRepeat(),
                       static_cast<quint16>(event->count()));
    QListWidget::keyPressEvent(&vertical);
    event->setAccepted(vertical.isAccepted());
}

void ListBox::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    if (count() != 0 || !hasFocus())
        return;
    QPainter painter(viewport());
    FolderItemDelegate::DrawFocusRect(painter, QRect(0, 0, viewport()->width(), itemHeight_),
                                      palette().color(QPalette::Text));
}

} // namespace viscofit::ui

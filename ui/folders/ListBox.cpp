// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/ListBox.h"

#include <QKeyEvent>

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {}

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

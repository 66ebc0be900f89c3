// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/FolderItemDelegate.h"

FolderItemDelegate::FolderItemDelegate(int itemHeight, QObject* parent)
    : QStyledItemDelegate(parent), itemHeight_(itemHeight) {}

void FolderItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem indented = option;
    indented.rect.setLeft(option.rect.left() + index.data(DepthRole).toInt() * IndentPerLevel);
    QStyledItemDelegate::paint(painter, indented, index);
}

QSize FolderItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    int width = QStyledItemDelegate::sizeHint(option, index).width();
    return {width + index.data(DepthRole).toInt() * IndentPerLevel, itemHeight_};
}

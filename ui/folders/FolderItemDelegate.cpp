// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/FolderItemDelegate.h"

#include <QPainter>

namespace viscofit::ui {

// Paints and measures lines through QStyledItemDelegate, adding the indent, the least height and a
// focus mark of its own. Painting and measuring both take the indent from DepthRole, so the two
// must change together.
FolderItemDelegate::FolderItemDelegate(int minimumLineHeight, QObject* parent)
    : QStyledItemDelegate(parent), minimumLineHeight_(minimumLineHeight) {}

void FolderItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem indented = option;
    // Only the left edge moves: at depth 3 the line starts 24 pixels further right.
    indented.rect.setLeft(option.rect.left() + index.data(DepthRole).toInt() * IndentPerLevel);
    // Styles draw their own focus mark in the highlight colour, lost on a highlighted line.
    indented.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, indented, index);
    // Asks the option as it came, since the copy has lost its focus flag.
    if (!(option.state & QStyle::State_HasFocus))
        return;
    const bool highlighted = option.state & QStyle::State_Selected;
    DrawFocusRect(*painter, indented.rect,
                  option.palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
}

QSize FolderItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QVariant widest = index.data(WidestRowRole);
    // The widest row, if known, stands in for the line asked about, with its own text and depth.
    const QModelIndex measured = widest.isValid() ? index.siblingAtRow(widest.toInt()) : index;
    const int width = QStyledItemDelegate::sizeHint(option, measured).width();
    return {width + measured.data(DepthRole).toInt() * IndentPerLevel,
            LineHeight(minimumLineHeight_, option.fontMetrics)};
}

void FolderItemDelegate::DrawFocusRect(QPainter& painter, const QRect& line, const QColor& colour) {
    painter.save();
    painter.setPen(QPen(colour, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the width and height given, so a line of 100 by 16 is
    // drawn as 99 by 15.
    painter.drawRect(line.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace viscofit::ui

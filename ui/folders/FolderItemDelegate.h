// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontMetrics>
#include <QStyledItemDelegate>

#include <algorithm>

namespace viscofit::ui {

// Draws the lines of the folder controls, each at least the height given and as tall as the
// font needs, indented by the depth kept in its DepthRole (0 when unset). The line with the
// focus gets a dotted rectangle in the colour of its text, which shows on a highlighted line too.
class FolderItemDelegate : public QStyledItemDelegate {
public:
    static constexpr int DepthRole = Qt::UserRole + 1;
    // The row whose line is the widest, where the model knows it: a list of lines of one size
    // asks the size of a single line, which must be wide enough for every line.
    static constexpr int WidestRowRole = Qt::UserRole + 2;
    static constexpr int IndentPerLevel = 8;

    FolderItemDelegate(int minimumLineHeight, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Descenders and '_' show only on a line as tall as the font.
    static int LineHeight(int minimum, const QFontMetrics& font) { return std::max(minimum, font.height()); }
    static void DrawFocusRect(QPainter& painter, const QRect& line, const QColor& colour);

private:
    int minimumLineHeight_;
};

} // namespace viscofit::ui

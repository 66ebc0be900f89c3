// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

namespace viscofit::ui {

// Draws the lines of the folder controls at a fixed height, each indented by the depth kept
// in its DepthRole (0 when unset). The line with the focus gets a dotted rectangle in the
// colour of its text, which shows on a highlighted line too.
class FolderItemDelegate : public QStyledItemDelegate {
public:
    static constexpr int DepthRole = Qt::UserRole + 1;
    static constexpr int IndentPerLevel = 8;

    FolderItemDelegate(int itemHeight, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static void DrawFocusRect(QPainter& painter, const QRect& line, const QColor& colour);

private:
    int itemHeight_;
};

} // namespace viscofit::ui

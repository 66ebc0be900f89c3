// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

namespace viscofit::ui {

// A single-column list of lines of a fixed height, indented by depth (FolderItemDelegate),
// whose Left and Right keys move the highlight like Up and Down. With the focus, the current
// line carries a dotted focus rectangle, and an empty list shows one on its first line.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    ListBox(int itemHeight, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int itemHeight_;
};

} // namespace viscofit::ui

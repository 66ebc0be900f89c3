// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListView>

namespace viscofit::ui {

// A single-column list of lines of one height, at least the height given and as tall as the font
// needs, indented by depth (FolderItemDelegate), whose Left and Right keys move the highlight
// like Up and Down. With the focus, the current line carries a dotted focus rectangle, and an
// empty list shows one on its first line. Unless a list says otherwise, all lines have one size,
// so laying out the list takes no longer for more lines.
class ListBox : public QListView {
    Q_OBJECT
public:
    ListBox(int minimumLineHeight, QWidget* parent = nullptr);

    int count() const;
    int currentRow() const;
    void setCurrentRow(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int minimumLineHeight_;
};

} // namespace viscofit::ui

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

// A single-column list whose Left and Right keys move the highlight like Up and Down.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

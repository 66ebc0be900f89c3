// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/folders/ListBox.h"

namespace viscofit::ui {

// The file list: the ordinary files of its folder, sorted.
class FileListBox : public ListBox {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);
    QString Directory() const;
    // Takes the folder as its own and reads its file names when it differs from the shown one.
    void SetDirectory(const QString& path);
    // Re-enters its folder (making it the process's current folder again) and reads the names
    // anew; throws IoError when the folder cannot be entered.
    void Update();

private:
    void ReadNames();

    QString directory_;
};

} // namespace viscofit::ui

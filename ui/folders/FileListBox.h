// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/folders/FolderReading.h"
#include "ui/folders/ListBox.h"

namespace viscofit::ui {

class FileNameModel;

// The file list: the ordinary files of its folder, sorted. The names of a big folder show when
// all are read (FolderReading); meanwhile the list is empty.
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
    // True while the names of a big folder are still being read.
    bool Reading() const { return reading_.Busy(); }

signals:
    // The names of the folder show, all of them.
    void NamesShown();

private:
    void ReadNames();
    void ShowNames(FolderNames names);

    QString directory_;
    FileNameModel* names_;
    FolderReading reading_;
};

} // namespace viscofit::ui

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/FileListBox.h"

#include "ui/folders/CurrentFolder.h"

#include <QDir>

namespace viscofit::ui {

FileListBox::FileListBox(QWidget* parent) : ListBox(12, parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    directory_ = CurrentFolder();
    ReadNames();
}

QString FileListBox::Directory() const {
    return directory_;
}

void FileListBox::SetDirectory(const QString& path) {
    if (path == directory_)
        return;
    EnterFolder(path);
    directory_ = path;
    ReadNames();
}

void FileListBox::Update() {
    EnterFolder(directory_);
    ReadNames();
}

// Without QDir::Hidden and QDir::System, dot-files, sockets, devices, pipes and broken
// links stay out.
void FileListBox::ReadNames() {
    clear();
    addItems(QDir::current().entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

} // namespace viscofit::ui

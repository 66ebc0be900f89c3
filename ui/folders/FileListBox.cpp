// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/FileListBox.h"

#include "ui/folders/CurrentFolder.h"
#include "ui/folders/FileNameModel.h"

namespace viscofit::ui {

// A change of folder enters it first and then runs ReadNames, which reads ".", the process's
// current folder. The names come back through ShowNames, either before ReadNames returns or later,
// when another thread has read them.
FileListBox::FileListBox(QWidget* parent)
    : ListBox(12, parent), names_(new FileNameModel(this)),
      reading_(EntryKind::File, [this](FolderNames names) { ShowNames(std::move(names)); }) {
    setModel(names_);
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
    // Entered before directory_ changes, so that a throw leaves the old folder and its names in
    // place.
    EnterFolder(path);
    directory_ = path;
    ReadNames();
}

void FileListBox::Update() {
    EnterFolder(directory_);
    ReadNames();
}

void FileListBox::ReadNames() {
    // Emptied before Start, which may already fill the list.
    names_->SetNames(FolderNames());
    viewport()->setCursor(Qt::BusyCursor);
    reading_.Start(QStringLiteral("."));
}

void FileListBox::ShowNames(FolderNames names) {
    viewport()->unsetCursor();
    names_->SetNames(std::move(names));
    emit NamesShown();
}

} // namespace viscofit::ui

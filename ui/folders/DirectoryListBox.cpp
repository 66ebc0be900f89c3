// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/DirectoryListBox.h"

#include "ui/Application.h"
#include "ui/folders/CurrentFolder.h"
#include "ui/folders/FileListBox.h"
#include "ui/folders/FolderItemDelegate.h"
#include "ui/folders/FolderNames.h"
#include "ui/folders/FolderPictures.h"
#include "ui/folders/SystemVolumes.h"

#include <QFile>
#include <QMouseEvent>

#include <filesystem>

namespace viscofit::ui {

// Shows the process's current folder as the levels of its path followed by its sub-folders, and
// changes folder when a line is opened. OpenLine passes the path stored in the line to
// SetDirectory, which enters it, reads the resulting folder back and has BuildLines make the lines
// anew. The sub-folder lines arrive through the callback given to subFolders_. The linked file
// list and then the listeners of DirectoryChanged are told last, when the path lines already
// stand.
DirectoryListBox::DirectoryListBox(QWidget* parent)
    : ListBox(16, parent), lines_(new QStandardItemModel(this)), openIcon_(OpenFolderPicture()),
      currentIcon_(CurrentFolderPicture()), closedIcon_(ClosedFolderPicture()),
      subFolders_(EntryKind::Folder, [this](FolderNames names) { AddSubFolderLines(names); }) {
    setModel(lines_);
    // Its lines differ in depth and so in width, and a folder's path and sub-folders are few.
    setUniformItemSizes(false);
    setIconSize(QSize(16, 16));
    directory_ = CurrentFolder();
    BuildLines();
}

void DirectoryListBox::SetFileList(FileListBox* fileList) {
    fileList_ = fileList;
    if (fileList_)
        fileList_->SetDirectory(directory_);
}

QString DirectoryListBox::Directory() const {
    return directory_;
}

void DirectoryListBox::SetDirectory(const QString& path) {
    if (path == directory_)
        return;
    // A relative path is meant from the shown folder; when that is gone, from wherever we are.
    std::error_code ignored;
    std::filesystem::current_path(QFile::encodeName(directory_).toStdString(), ignored);
    EnterFolder(path);
    // Read back because the path given may be relative or lead through symbolic links. When
    // EnterFolder throws, this is not reached, and the old folder and its lines stay.
    directory_ = CurrentFolder();
    BuildLines();
    if (fileList_)
        fileList_->SetDirectory(directory_);
    emit DirectoryChanged(directory_);
}

void DirectoryListBox::OpenLine(int row) {
    if (const QStandardItem* line = item(row))
        SetDirectory(line->data(PathRole).toString());
}

void DirectoryListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    const QModelIndex line = indexAt(event->position().toPoint());
    if (line.isValid())
        RunEventHandler([this, row = line.row()] { OpenLine(row); });
}

void DirectoryListBox::BuildLines() {
    lines_->clear();
    // Read before SetDirectory emits DirectoryChanged, so that a listener calling Volumes gets the
    // list that belongs to the new folder.
    volumes_ = ReadMountedVolumes();
    const MountedVolume* volume = OwningVolume(volumes_, QFile::encodeName(directory_).toStdString());
    QString root = volume ? QFile::decodeName(QByteArray::fromStdString(volume->mountPoint)) : "/";

    // Splits what lies below the root: with root "/media/usb", the folder "/media/usb/a/b" gives
    // "a" at depth 1 and "b" at depth 2, and its sub-folders get depth 3. In the root itself there
    // are no levels, and the root line takes the current picture.
    QStringList levels = directory_.mid(root.size()).split('/', Qt::SkipEmptyParts);
    QString path = root;
    AddLine(root, root, 0, levels.isEmpty() ? currentIcon_ : openIcon_);
    for (int depth = 1; depth <= levels.size(); ++depth) {
        path = JoinPath(path, levels[depth - 1]);
        AddLine(levels[depth - 1], path, depth, depth == levels.size() ? currentIcon_ : openIcon_);
    }
    // The folder itself is the last line only until sub-folders are appended, so it is selected
    // before their reading starts.
    setCurrentRow(count() - 1);
    subFolderDepth_ = static_cast<int>(levels.size()) + 1;
    subFolders_.Start(directory_);
}

void DirectoryListBox::AddSubFolderLines(const FolderNames& names) {
    for (std::size_t row = 0; row < names.size(); ++row) {
        const QString name = names.at(row);
        AddLine(name, JoinPath(directory_, name), subFolderDepth_, closedIcon_);
    }
}

void DirectoryListBox::AddLine(const QString& name, const QString& path, int depth, const QIcon& icon) {
    auto* line = new QStandardItem(icon, name);
    line->setData(path, PathRole);
    line->setData(depth, FolderItemDelegate::DepthRole);
    line->setEditable(false);
    // The model takes ownership of the item and deletes it on the next clear.
    lines_->appendRow(line);
}

} // namespace viscofit::ui

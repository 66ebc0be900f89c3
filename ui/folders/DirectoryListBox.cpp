// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/DirectoryListBox.h"

#include "ui/Application.h"
#include "ui/folders/CurrentFolder.h"
#include "ui/folders/FileListBox.h"
#include "ui/folders/FolderItemDelegate.h"
#include "ui/folders/FolderPictures.h"
#include "ui/folders/SystemVolumes.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>

#include <filesystem>

namespace viscofit::ui {

DirectoryListBox::DirectoryListBox(QWidget* parent)
    : ListBox(16, parent), openIcon_(OpenFolderPicture()), currentIcon_(CurrentFolderPicture()),
      closedIcon_(ClosedFolderPicture()) {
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
    directory_ = CurrentFolder();
    BuildLines();
    if (fileList_)
        fileList_->SetDirectory(directory_);
    emit DirectoryChanged(directory_);
}

void DirectoryListBox::OpenLine(int row) {
    if (QListWidgetItem* line = item(row))
        SetDirectory(line->data(PathRole).toString());
}

void DirectoryListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (QListWidgetItem* line = itemAt(event->position().toPoint()))
        RunEventHandler([this, line] { OpenLine(row(line)); });
}

void DirectoryListBox::BuildLines() {
    clear();
    volumes_ = ReadMountedVolumes();
    const MountedVolume* volume = OwningVolume(volumes_, QFile::encodeName(directory_).toStdString());
    QString root = volume ? QFile::decodeName(QByteArray::fromStdString(volume->mountPoint)) : "/";

    QStringList levels = directory_.mid(root.size()).split('/', Qt::SkipEmptyParts);
    QString path = root;
    AddLine(root, root, 0, levels.isEmpty() ? currentIcon_ : openIcon_);
    for (int depth = 1; depth <= levels.size(); ++depth) {
        path = JoinPath(path, levels[depth - 1]);
        AddLine(levels[depth - 1], path, depth, depth == levels.size() ? currentIcon_ : openIcon_);
    }
    int currentRow = count() - 1;
    // Hidden folders are left out: QDir::Hidden is not asked for.
    const QStringList subFolders =
        QDir(directory_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subFolders)
        AddLine(name, JoinPath(directory_, name), static_cast<int>(levels.size()) + 1, closedIcon_);
    setCurrentRow(currentRow);
}

void DirectoryListBox::AddLine(const QString& name, const QString& path, int depth, const QIcon& icon) {
    auto* line = new QListWidgetItem(icon, name, this);
    line->setData(PathRole, path);
    line->setData(FolderItemDelegate::DepthRole, depth);
}

} // namespace viscofit::ui

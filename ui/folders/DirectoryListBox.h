// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/folders/FolderReading.h"
#include "ui/folders/ListBox.h"
#include "ui/folders/MountedVolumes.h"

#include <QIcon>
#include <QStandardItemModel>

#include <vector>

namespace viscofit::ui {

class FileListBox;

// The folder list: the path of the process's current folder, one line per level from the
// root of its volume, then its sub-folders; in a big folder, those come when all are read
// (FolderReading). A double-click opens a line's folder.
class DirectoryListBox : public ListBox {
    Q_OBJECT
public:
    static constexpr int PathRole = Qt::UserRole;

    explicit DirectoryListBox(QWidget* parent = nullptr);
    void SetFileList(FileListBox* fileList);
    QString Directory() const;
    // The volumes as read when the folder was last entered, for the drive selector to share.
    const std::vector<MountedVolume>& Volumes() const { return volumes_; }
    // Makes the folder the process's current folder and shows it; throws IoError when it
    // cannot be entered, leaving the previous folder shown and current.
    void SetDirectory(const QString& path);
    // Opens the folder of a line, as a double-click on it does.
    void OpenLine(int row);
    // A line: its name, its picture, its folder's path (PathRole) and its depth.
    QStandardItem* item(int row) const { return lines_->item(row); }

signals:
    void DirectoryChanged(const QString& path);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void BuildLines();
    void AddSubFolderLines(const FolderNames& names);
    void AddLine(const QString& name, const QString& path, int depth, const QIcon& icon);

    QStandardItemModel* lines_;
    QString directory_;
    int subFolderDepth_ = 0;
    std::vector<MountedVolume> volumes_;
    FileListBox* fileList_ = nullptr;
    QIcon openIcon_;
    QIcon currentIcon_;
    QIcon closedIcon_;
    FolderReading subFolders_;
};

} // namespace viscofit::ui

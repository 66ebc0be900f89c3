#pragma once

#include <QListWidget>

class FileListBox;

// The folder list: the path of the process's current folder, one line per level from the
// root of its volume, then its sub-folders. A double-click opens a line's folder.
class DirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirectoryListBox(QWidget* parent = nullptr);
    void SetFileList(FileListBox* fileList);
    QString Directory() const;
    // Makes the folder the process's current folder and shows it; throws IoError when it
    // cannot be entered, leaving the previous folder shown and current.
    void SetDirectory(const QString& path);
};

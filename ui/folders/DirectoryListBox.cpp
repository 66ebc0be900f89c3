#include "ui/folders/DirectoryListBox.h"

#include "ui/folders/FileListBox.h"

#include <QDir>

DirectoryListBox::DirectoryListBox(QWidget* parent) : QListWidget(parent) {}

void DirectoryListBox::SetFileList(FileListBox*) {}

QString DirectoryListBox::Directory() const { return QDir::currentPath(); }

void DirectoryListBox::SetDirectory(const QString&) {}

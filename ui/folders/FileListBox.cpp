#include "ui/folders/FileListBox.h"

#include <QDir>

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {}

QString FileListBox::Directory() const { return QDir::currentPath(); }

void FileListBox::SetDirectory(const QString&) {}

void FileListBox::Update() {}

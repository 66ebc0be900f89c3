#include "ui/folders/DriveComboBox.h"

#include "ui/folders/DirectoryListBox.h"

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent) {}

void DriveComboBox::SetDirList(DirectoryListBox*) {}

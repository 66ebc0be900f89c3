#pragma once

#include <QComboBox>

class DirectoryListBox;

// The drive selector: one line per mounted volume a user can save to, with the picture of
// its type; choosing a line enters the folder last visited on that volume in this run, or
// its mount point, through the linked folder list.
class DriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveComboBox(QWidget* parent = nullptr);
    void SetDirList(DirectoryListBox* dirList);
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/folders/MountedVolumes.h"

#include <QComboBox>

#include <map>
#include <string>
#include <vector>

namespace viscofit::ui {

class DirectoryListBox;

// The drive selector: one line per mounted volume a user can save to, with the picture of
// its type and a short caption, elided in the middle where it is still too long, the whole
// description being the line's tool tip; choosing a line enters the folder last visited on
// that volume in this run, or its mount point, through the linked folder list. It lists the
// volumes that the folder list read when it entered its folder, and reads them anew only
// when it drops down.
class DriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveComboBox(QWidget* parent = nullptr);
    void SetDirList(DirectoryListBox* dirList);
    // Chooses a line as a click on it does; throws IoError when its volume cannot be entered,
    // the line staying chosen.
    void ChooseVolume(int index);
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FolderEntered(const QString& path);
    void ListVolumes(const std::string& selectedMountPoint);
    QIcon VolumeIcon(VolumeKind kind) const;
    int CaptionWidth() const;

    DirectoryListBox* dirList_ = nullptr;
    std::vector<MountedVolume> volumes_;
    // The folder last entered on each volume, by mount point.
    std::map<std::string, std::string> lastVisited_;
};

} // namespace viscofit::ui

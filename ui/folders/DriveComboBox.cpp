// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/DriveComboBox.h"

#include "base/IoError.h"
#include "ui/Application.h"
#include "ui/folders/DirectoryListBox.h"
#include "ui/folders/SystemVolumes.h"

#include <QFile>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace viscofit::ui {

using namespace viscofit::base;

namespace {

// Lists the mounted volumes and moves the linked folder list to the one chosen. A choice from the
// popup or by arrow key goes to ChooseVolume, which calls the folder list's SetDirectory. Its
// DirectoryChanged signal comes back to FolderEntered, which takes over the volumes just read,
// remembers the folder under its volume and refills the lines. A line's index is also its index in
// volumes_, so each change of volumes_ must be followed by ListVolumes.
std::string FromQString(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
QString ToQString(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent) {
    // The activated signal comes from the user's choice and not from setCurrentIndex, so refilling
    // the list changes no folder.
    connect(this, &QComboBox::activated, this,
            [this](int index) { RunEventHandler([this, index] { ChooseVolume(index); }); });
}

void DriveComboBox::SetDirList(DirectoryListBox* dirList) {
    if (dirList_)
        disconnect(dirList_, nullptr, this, nullptr);
    dirList_ = dirList;
    if (dirList_) {
        connect(dirList_, &DirectoryListBox::DirectoryChanged, this, &DriveComboBox::FolderEntered);
        // No signal comes for a folder entered before the link was made, so the first fill is done
        // by hand.
        FolderEntered(dirList_->Directory());
    }
}

void DriveComboBox::ChooseVolume(int index) {
    if (index < 0 || index >= static_cast<int>(volumes_.size()))
        return;
    // Needed for the arrow keys, which get here without having moved the selection.
    setCurrentIndex(index);
    if (!dirList_)
        return;
    // A copy: entering a folder brings the volumes as read anew.
    const MountedVolume chosen = volumes_[static_cast<std::size_t>(index)];
    // Compared by mount point: choosing the volume that already holds the shown folder leaves that
    // folder as it is.
    const MountedVolume* shown = OwningVolume(volumes_, FromQString(dirList_->Directory()));
    if (shown && shown->mountPoint == chosen.mountPoint)
        return;
    if (auto remembered = lastVisited_.find(chosen.mountPoint); remembered != lastVisited_.end()) {
        // A remembered folder removed meanwhile must not lock the user out of its volume.
        try {
            dirList_->SetDirectory(ToQString(remembered->second));
            return;
        } catch (const IoError&) {
            lastVisited_.erase(chosen.mountPoint);
        }
    }
    dirList_->SetDirectory(ToQString(chosen.mountPoint));
}

void DriveComboBox::showPopup() {
    // Media mounted since the list was read show up when the user looks for them.
    int index = currentIndex();
    std::string selected = index >= 0 && index < static_cast<int>(volumes_.size())
                               ? volumes_[static_cast<std::size_t>(index)].mountPoint
                               : "";
    volumes_ = ReadMountedVolumes();
    ListVolumes(selected);
    QComboBox::showPopup();
}

void DriveComboBox::keyPressEvent(QKeyEvent* event) {
    int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step == 0) {
        QComboBox::keyPressEvent(event);
        return;
    }
    event->accept();
    int index = currentIndex() + step;
    if (index >= 0 && index < count())
        RunEventHandler([this, index] { ChooseVolume(index); });
}

// The folder list has read the volumes on entering the folder; they are shared, not read again.
void DriveComboBox::FolderEntered(const QString& path) {
    std::string folder = FromQString(path);
    volumes_ = dirList_->Volumes();
    const MountedVolume* owner = OwningVolume(volumes_, folder);
    if (owner)
        lastVisited_[owner->mountPoint] = folder;
    ListVolumes(owner ? owner->mountPoint : "");
}

void DriveComboBox::ListVolumes(const std::string& selectedMountPoint) {
    // Clearing and refilling move the current index several times; listeners must not see these
    // passing states.
    QSignalBlocker blocker(this);
    clear();
    const int width = CaptionWidth();
    for (const MountedVolume& volume : volumes_) {
        const QString caption = ToQString(VolumeCaption(volume));
        addItem(VolumeIcon(volume.kind), fontMetrics().elidedText(caption, Qt::ElideMiddle, width));
        // The caption may be shortened in the middle, so the description is kept in full as the
        // tooltip.
        setItemData(count() - 1, ToQString(VolumeDescription(volume)), Qt::ToolTipRole);
        if (volume.mountPoint == selectedMountPoint)
            setCurrentIndex(count() - 1);
    }
    setToolTip(currentIndex() >= 0 ? itemData(currentIndex(), Qt::ToolTipRole).toString() : QString());
}

// What the closed selector shows of a line beside its picture.
int DriveComboBox::CaptionWidth() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The picture and 4 pixels go off the field's width: a field of 150 with a 16-pixel picture
    // leaves 130 for text.
    return field.width() - iconSize().width() - 4;
}

QIcon DriveComboBox::VolumeIcon(VolumeKind kind) const {
    switch (kind) {
    case VolumeKind::Removable:
        return style()->standardIcon(QStyle::SP_DriveFDIcon);
    case VolumeKind::CdRom:
        return style()->standardIcon(QStyle::SP_DriveCDIcon);
    case VolumeKind::Network:
        return style()->standardIcon(QStyle::SP_DriveNetIcon);
    // Named instead of covered by a default, so that a compiler can warn when a new kind has no
    // case.
    case VolumeKind::Fixed:
    case VolumeKind::RamDisk:
        break;
    }
    return style()->standardIcon(QStyle::SP_DriveHDIcon);
}

} // namespace viscofit::ui

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/folders/FolderNames.h"

#include <QAbstractListModel>

namespace viscofit::ui {

// The file list's names as a list model, each decoded only when a view asks for it. It names
// its longest name as the widest row (FolderItemDelegate::WidestRowRole).
class FileNameModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void SetNames(FolderNames names);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    FolderNames names_;
    int longestRow_ = 0;
};

} // namespace viscofit::ui

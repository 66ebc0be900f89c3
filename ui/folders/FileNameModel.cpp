// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/FileNameModel.h"

#include "ui/folders/FolderItemDelegate.h"

namespace viscofit::ui {

// Serves one sorted set of names to a view and replaces it as a whole inside a model reset. The
// longest row is found once for each set, so that asking for a line's size needs no search.
void FileNameModel::SetNames(FolderNames names) {
    beginResetModel();
    names_ = std::move(names);
    longestRow_ = static_cast<int>(names_.LongestRow());
    endResetModel();
}

int FileNameModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a line, which has no children.
    return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

QVariant FileNameModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return names_.at(static_cast<std::size_t>(index.row()));
    case FolderItemDelegate::WidestRowRole:
        return longestRow_;
    default:
        return {};
    }
}

} // namespace viscofit::ui

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemView>
#include <QStringList>

// The texts of a list's lines, first to last.
inline QStringList Lines(const QAbstractItemView& list) {
    QStringList lines;
    const QAbstractItemModel& model = *list.model();
    for (int row = 0; row < model.rowCount(list.rootIndex()); ++row)
        lines << model.index(row, 0, list.rootIndex()).data().toString();
    return lines;
}

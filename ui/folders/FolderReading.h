// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/folders/FolderNames.h"

#include <QFutureWatcher>
#include <QThreadPool>

#include <functional>

namespace viscofit::ui {

// The threads that read big folders, one for each list: not Qt's shared pool, on whose threads Qt
// draws and converts images, so that the window never waits behind a long read.
QThreadPool& FolderReadingThreads();

// Reads the names of one kind in a folder for a list and hands them to it on the window's
// thread. A folder of few entries is read at once, before Start returns; a bigger one is read on
// another thread after its first entries, so that the window keeps answering, and its names
// arrive when all are read. Starting again forgets a read under way.
class FolderReading {
public:
    // The entries read at once, before the rest is left to another thread.
    static constexpr std::size_t EntriesReadAtOnce = 1024;

    FolderReading(EntryKind kind, std::function<void(FolderNames)> arrived);
    ~FolderReading();
    FolderReading(const FolderReading&) = delete;
    FolderReading& operator=(const FolderReading&) = delete;

    void Start(const QString& folder);
    // True from the start of a read on another thread until its names are handed over.
    bool Busy() const;

private:
    EntryKind kind_;
    std::function<void(FolderNames)> arrived_;
    QFutureWatcher<FolderNames> watcher_;
    // The thread may be done before its names arrive on the window's thread.
    bool waiting_ = false;
};

} // namespace viscofit::ui

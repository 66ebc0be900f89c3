// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/FolderReading.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace viscofit::ui {

namespace {

// Reads a first batch on the caller's thread and hands the same reader to a small pool when
// entries remain. The watcher's finished signal then brings the names back to the thread the
// watcher lives on.
struct ReadingThreads : QThreadPool {
    ReadingThreads() { setMaxThreadCount(2); }
};

} // namespace

QThreadPool& FolderReadingThreads() {
    static ReadingThreads threads;
    return threads;
}

FolderReading::FolderReading(EntryKind kind, std::function<void(FolderNames)> arrived)
    : kind_(kind), arrived_(std::move(arrived)) {
    QObject::connect(&watcher_, &QFutureWatcher<FolderNames>::finished, [this] {
        if (watcher_.isCanceled())
            return;
        // Cleared first, so that arrived_ finds Busy() false, as it does after a read at once.
        waiting_ = false;
        arrived_(watcher_.future().takeResult());
    });
}

FolderReading::~FolderReading() {
    // The task shares ownership of its reader and uses nothing of this object, so it may run on
    // after it.
    watcher_.cancel();
}

void FolderReading::Start(const QString& folder) {
    // Watching an empty future drops what an earlier read still has to report.
    watcher_.cancel();
    watcher_.setFuture(QFuture<FolderNames>());
    waiting_ = false;
    auto reader = std::make_shared<FolderReader>(folder, kind_);
    // Of 2,500 entries, 1,024 are read here and the rest in two steps on the other thread.
    if (reader->Read(EntriesReadAtOnce)) {
        arrived_(reader->TakeSorted());
        return;
    }
    waiting_ = true;
    watcher_.setFuture(QtConcurrent::run(&FolderReadingThreads(), [reader](QPromise<FolderNames>& promise) {
        FolderReader::GiveWay();
        while (!reader->Read(EntriesReadAtOnce)) {
            if (promise.isCanceled())
                return;
        }
        promise.addResult(reader->TakeSorted());
    }));
}

bool FolderReading::Busy() const {
    return waiting_;
}

} // namespace viscofit::ui

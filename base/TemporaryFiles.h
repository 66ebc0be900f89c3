// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The temporary files this process has made and not yet renamed or removed, so that a signal
// handler can remove them before the process ends. It is process-wide because a signal is: the
// handler cannot be handed anything. A few files at a time are ever in the making (a report, a
// plot, a summary), so the names are kept in a small fixed table that a handler reads without
// allocating; a name that finds the table full is simply not removed by RemoveAllNow.

#include <array>
#include <atomic>
#include <climits>
#include <string>

namespace viscofit::base::TemporaryFiles {

enum class EntryState : unsigned char { Free, Filling, Used };

struct Entry {
    // Used once the name is complete, Free before it changes; an Add claims a free entry by
    // making it Filling, so that two threads (the workers of the Windows build) never fill one.
    std::atomic<EntryState> state{EntryState::Free};
    char name[PATH_MAX] = {};
};

// Plain data and lock-free atomics: a table may live in memory that another process shares.
struct Table {
    std::array<Entry, 8> entries;
};

// Called before the file is made, so that no moment passes with the file made and unknown.
void Add(const std::string& name);
void Forget(const std::string& name);
// Removes every file in the table; async-signal-safe.
void RemoveAllNow();
// In a child process: the files in the table are its parent's to remove.
void ForgetAll();

// A worker process keeps its names in a table of its own, in memory that its parent shares, so
// that the parent can remove what the worker left should it die (viscofit-batch's workers).
void KeepIn(Table& table);
// Removes every file in a worker's table and forgets it; async-signal-safe.
void RemoveAllIn(Table& table);

// Called just before a file is renamed into place. A process that counts the work it has put in
// place holds its interruptions from there until it has counted (viscofit-batch); none is held
// unless a process sets one.
void SetBeforePuttingInPlace(void (*hold)());
void BeforePuttingInPlace();

} // namespace viscofit::base::TemporaryFiles

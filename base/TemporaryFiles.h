// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The temporary files this process has made and not yet renamed or removed, so that a signal
// handler can remove them before the process ends. It is process-wide because a signal is: the
// handler cannot be handed anything. A few files at a time are ever in the making (a report, a
// plot, a summary), so the names are kept in a small fixed table that a handler reads without
// allocating; a name that finds the table full is simply not removed by RemoveAllNow.

#include <string>

namespace viscofit::base::TemporaryFiles {

// Called before the file is made, so that no moment passes with the file made and unknown.
void Add(const std::string& name);
void Forget(const std::string& name);
// Removes every file in the table; async-signal-safe.
void RemoveAllNow();
// In a child process: the files in the table are its parent's to remove.
void ForgetAll();

} // namespace viscofit::base::TemporaryFiles

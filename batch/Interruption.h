// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How viscofit-batch ends on SIGINT or SIGTERM: at once, wherever it is. The handler removes
// the process's temporary files (base/TemporaryFiles.h), ends every worker process and waits
// for it (each removes its own), says on standard error how many inputs were done, and exits
// with 128 + the signal's number (130, 143). A worker ends on the same signals without a word,
// by the signal itself once its temporary files are gone, so that its parent sees what ended it.
// On Windows only Ctrl+C reaches the program, as SIGINT; its workers are threads, which end with
// it (batch/posix/, batch/windows/).

#include <cstddef>

namespace viscofit::batch {

// Installs the handlers; called once, by main.
void HandleInterruption();
// The run's progress, for the handler's line: how many inputs there are, and how many have
// been put out in input order.
void NoteInputsPlanned(std::size_t inputs);
void NoteInputsDone(std::size_t done);
// In a new worker process: the temporary files known so far are its parent's, and an
// interruption ends it without a word.
void BecomeWorker();

} // namespace viscofit::batch

// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/Interruption.h"

#include "base/TemporaryFiles.h"
#include "batch/ExitCode.h"
#include "batch/JobMessages.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace viscofit::batch {

namespace {

std::atomic<std::size_t> planned{0};
std::atomic<std::size_t> done{0};

// The C library runs it in a thread of its own, where it may write and end the process.
void OnInterruption(int signal) {
    base::TemporaryFiles::RemoveAllNow();
    std::fprintf(stderr, "%.*s: interrupted: %zu of %zu inputs done\n", static_cast<int>(ProgramName.size()),
                 ProgramName.data(), done.load(), planned.load());
    std::fflush(stderr);
    std::_Exit(InterruptedStatus(signal));
}

} // namespace

void HandleInterruption() {
    std::signal(SIGINT, OnInterruption);
}

void NoteInputsPlanned(std::size_t inputs) {
    planned.store(inputs);
}

void NoteInputsDone(std::size_t count) {
    done.store(count);
}

void BecomeWorker() {}

} // namespace viscofit::batch

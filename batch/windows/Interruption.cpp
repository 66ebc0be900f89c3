// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/Interruption.h"

#include "base/TemporaryFiles.h"
#include "batch/ExitCode.h"
#include "batch/JobMessages.h"

#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace viscofit::batch {

namespace {

std::atomic<std::size_t> planned{0};
std::atomic<InputsDone*> inputsDone{nullptr};
std::unique_ptr<InputsDone> inputsDoneOwner;

// The threads between putting a file in place and noting their job done, which the handler waits
// for; once it is stopping, a thread about to put a file in place waits for the end instead.
std::atomic<int> holding{0};
std::atomic<bool> stopping{false};
thread_local bool holds = false;

void HoldInterruption() {
    if (holds)
        return;
    holding.fetch_add(1);
    if (stopping.load()) {
        holding.fetch_sub(1);
        ::Sleep(INFINITE);
    }
    holds = true;
}

// The C library runs it in a thread of its own, where it may write and end the process.
void OnInterruption(int signal) {
    stopping.store(true);
    while (holding.load() != 0)
        ::Sleep(1);
    base::TemporaryFiles::RemoveAllNow();
    const InputsDone* const notes = inputsDone.load();
    if (notes != nullptr)
        std::fprintf(stderr, "%.*s: interrupted: %zu of %zu inputs done\n",
                     static_cast<int>(ProgramName.size()), ProgramName.data(), notes->Count(),
                     planned.load());
    else
        std::fprintf(stderr, "%.*s: interrupted: 0 inputs done\n", static_cast<int>(ProgramName.size()),
                     ProgramName.data());
    std::fflush(stderr);
    std::_Exit(InterruptedStatus(signal));
}

} // namespace

InputsDone::InputsDone(std::size_t inputs) : inputs_(inputs), memory_(::operator new(Bytes(inputs))) {
    Lay();
}

InputsDone::~InputsDone() {
    ::operator delete(memory_);
}

void HandleInterruption() {
    std::signal(SIGINT, OnInterruption);
    base::TemporaryFiles::SetBeforePuttingInPlace(HoldInterruption);
}

void NoteInputsPlanned(std::size_t inputs) {
    auto notes = std::make_unique<InputsDone>(inputs);
    planned.store(inputs);
    inputsDone.store(notes.get());
    inputsDoneOwner = std::move(notes);
}

void NoteInputDone(std::size_t input) {
    if (InputsDone* const notes = inputsDone.load())
        notes->Note(input);
    if (holds) {
        holds = false;
        holding.fetch_sub(1);
    }
}

void BecomeWorker() {}

} // namespace viscofit::batch

// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/Interruption.h"

#include "base/TemporaryFiles.h"
#include "base/WriteAll.h"
#include "batch/ExitCode.h"
#include "batch/JobMessages.h"
#include "batch/OrderedWorkers.h"

#include <array>
#include <csignal>
#include <memory>
#include <string_view>

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

namespace viscofit::batch {

using namespace viscofit::base;

namespace {

// Read by the handler: lock-free atomics, which a signal handler may read.
std::atomic<std::size_t> planned{0};
std::atomic<InputsDone*> inputsDone{nullptr};
std::atomic<bool> isWorker{false};
std::unique_ptr<InputsDone> inputsDoneOwner;

sigset_t Interruptions() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

// The signals blocked before the hold, while one is held: a job puts one file in place after
// another. The process has one thread.
bool held = false;
sigset_t beforeHold;

// Until the job that put a file in place is noted done.
void HoldInterruption() {
    if (held)
        return;
    const sigset_t signals = Interruptions();
    held = pthread_sigmask(SIG_BLOCK, &signals, &beforeHold) == 0;
}

// Digits without allocating, as a handler must.
std::string_view Decimal(std::size_t value, std::array<char, 24>& buffer) {
    std::size_t start = buffer.size();
    do {
        buffer[--start] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return {buffer.data() + start, buffer.size() - start};
}

// "interrupted: 3 of 5 inputs done", or, before the inputs are all known, "interrupted: 0
// inputs done".
void WriteProgressLine() {
    const InputsDone* const notes = inputsDone.load();
    std::array<char, 24> doneDigits{};
    std::array<char, 24> plannedDigits{};
    const std::string_view done = Decimal(notes != nullptr ? notes->Count() : 0, doneDigits);
    const std::string_view of = notes != nullptr ? " of " : "";
    const std::string_view all = notes != nullptr ? Decimal(planned.load(), plannedDigits) : "";
    std::array<char, 128> line{};
    std::size_t length = 0;
    for (const std::string_view part : {ProgramName, std::string_view(": interrupted: "), done, of, all,
                                        std::string_view(" inputs done\n")}) {
        part.copy(line.data() + length, part.size());
        length += part.size();
    }
    WriteAll(STDERR_FILENO, std::string_view(line.data(), length));
}

void OnInterruption(int signal) {
    TemporaryFiles::RemoveAllNow();
    if (isWorker.load()) {
        std::signal(signal, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        sigprocmask(SIG_UNBLOCK, &only, nullptr);
        std::raise(signal);
        _exit(InterruptedStatus(signal));
    }
    StopWorkersNow();
    WriteProgressLine();
    _exit(InterruptedStatus(signal));
}

} // namespace

InputsDone::InputsDone(std::size_t inputs)
    : inputs_(inputs),
      memory_(::mmap(nullptr, Bytes(inputs), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) {
    if (memory_ == MAP_FAILED)
        throw std::bad_alloc();
    Lay();
}

InputsDone::~InputsDone() {
    ::munmap(memory_, Bytes(inputs_));
}

void HandleInterruption() {
    struct sigaction action {};
    action.sa_handler = OnInterruption;
    action.sa_mask = Interruptions();
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    TemporaryFiles::SetBeforePuttingInPlace(HoldInterruption);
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
    if (held) {
        held = false;
        pthread_sigmask(SIG_SETMASK, &beforeHold, nullptr);
    }
}

void BecomeWorker() {
    TemporaryFiles::ForgetAll();
    isWorker.store(true);
}

} // namespace viscofit::batch

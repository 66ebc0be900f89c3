// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/Interruption.h"

#include "base/TemporaryFiles.h"
#include "base/WriteAll.h"
#include "batch/ExitCode.h"
#include "batch/JobMessages.h"
#include "batch/OrderedWorkers.h"

#include <array>
#include <atomic>
#include <csignal>
#include <string_view>

#include <unistd.h>

namespace viscofit::batch {

using namespace viscofit::base;

namespace {

// Read by the handler: lock-free atomics, which a signal handler may read.
std::atomic<std::size_t> planned{0};
std::atomic<std::size_t> done{0};
std::atomic<bool> isWorker{false};

// Digits without allocating, as a handler must.
std::string_view Decimal(std::size_t value, std::array<char, 24>& buffer) {
    std::size_t start = buffer.size();
    do {
        buffer[--start] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return {buffer.data() + start, buffer.size() - start};
}

void WriteProgressLine() {
    std::array<char, 24> doneDigits{};
    std::array<char, 24> plannedDigits{};
    std::array<char, 128> line{};
    std::size_t length = 0;
    for (const std::string_view part :
         {ProgramName, std::string_view(": interrupted: "), Decimal(done.load(), doneDigits),
          std::string_view(" of "), Decimal(planned.load(), plannedDigits),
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

void HandleInterruption() {
    struct sigaction action {};
    action.sa_handler = OnInterruption;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void NoteInputsPlanned(std::size_t inputs) {
    planned.store(inputs);
}

void NoteInputsDone(std::size_t count) {
    done.store(count);
}

void BecomeWorker() {
    TemporaryFiles::ForgetAll();
    isWorker.store(true);
}

} // namespace viscofit::batch

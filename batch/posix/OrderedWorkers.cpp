// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/OrderedWorkers.h"

#include "base/WriteAll.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace viscofit::batch {

using namespace viscofit::base;

namespace {

struct OutcomeHeader {
    std::int32_t status;
    std::uint64_t standardOutputSize;
    std::uint64_t messagesSize;
    std::uint64_t summaryLineSize;
};

// A worker process and the pipe its outcomes come through; no process for this process's share.
struct Worker {
    pid_t pid = -1;
    int outcomes = -1;
};

// The workers running, for StopWorkersNow in a signal handler: lock-free atomics, one slot per
// process at most (the options allow no more jobs than this).
std::array<std::atomic<pid_t>, 1024> running{};

void NoteRunning(pid_t pid) {
    for (std::atomic<pid_t>& slot : running) {
        pid_t free = 0;
        if (slot.compare_exchange_strong(free, pid))
            return;
    }
}

void NoteEnded(pid_t pid) {
    for (std::atomic<pid_t>& slot : running) {
        pid_t ended = pid;
        if (slot.compare_exchange_strong(ended, 0))
            return;
    }
}

bool ReadAll(int descriptor, char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::read(descriptor, data, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool Send(int descriptor, const JobOutcome& outcome) {
    const OutcomeHeader header{outcome.status, outcome.standardOutput.size(), outcome.messages.size(),
                               outcome.summaryLine.size()};
    return WriteAll(descriptor, std::string_view(reinterpret_cast<const char*>(&header), sizeof header)) ==
               0 &&
           WriteAll(descriptor, outcome.standardOutput) == 0 && WriteAll(descriptor, outcome.messages) == 0 &&
           WriteAll(descriptor, outcome.summaryLine) == 0;
}

bool Receive(int descriptor, JobOutcome& outcome) {
    OutcomeHeader header{};
    if (!ReadAll(descriptor, reinterpret_cast<char*>(&header), sizeof header))
        return false;
    outcome.status = header.status;
    outcome.standardOutput.resize(header.standardOutputSize);
    outcome.messages.resize(header.messagesSize);
    outcome.summaryLine.resize(header.summaryLineSize);
    return ReadAll(descriptor, outcome.standardOutput.data(), outcome.standardOutput.size()) &&
           ReadAll(descriptor, outcome.messages.data(), outcome.messages.size()) &&
           ReadAll(descriptor, outcome.summaryLine.data(), outcome.summaryLine.size());
}

// A worker is sent SIGTERM when this process ends, and ends itself should this process have
// ended before it could ask for that, or no longer take its outcomes.
[[noreturn]] void RunWorker(pid_t parent, std::size_t first, std::size_t step, std::size_t count,
                            const BatchJobRunner& runner, int outcomes) {
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent)
        ::_exit(1);
    for (std::atomic<pid_t>& slot : running)
        slot.store(0);
    runner.startWorker();
    for (std::size_t job = first; job < count; job += step) {
        if (!runner.runsHere(job) && !Send(outcomes, runner.run(job, JobPlace::Worker)))
            ::_exit(1);
    }
    // Nothing of the parent's (buffers, exit handlers) may run twice.
    ::_exit(0);
}

Worker StartWorker(std::size_t first, std::size_t step, std::size_t count, const BatchJobRunner& runner) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) < 0)
        return {};
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        RunWorker(parent, first, step, count, runner, ends[1]);
    }
    ::close(ends[1]);
    if (pid < 0) {
        ::close(ends[0]);
        return {};
    }
    NoteRunning(pid);
    return {pid, ends[0]};
}

// The wait status of a worker that has ended or is about to.
int Reap(Worker& worker) {
    ::close(worker.outcomes);
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    NoteEnded(worker.pid);
    worker = {};
    return status;
}

std::string HowEnded(int waitStatus) {
    if (WIFSIGNALED(waitStatus))
        return "by signal " + std::to_string(WTERMSIG(waitStatus)) + " (" +
               ::strsignal(WTERMSIG(waitStatus)) + ")";
    return "with status " + std::to_string(WEXITSTATUS(waitStatus));
}

} // namespace

void RunJobsInOrder(std::size_t count, unsigned processes, const BatchJobRunner& runner,
                    const OutcomeSink& put) {
    const std::size_t slots = std::min<std::size_t>(processes, count);
    std::vector<Worker> workers(std::max<std::size_t>(slots, 1));
    for (std::size_t slot = 1; slot < slots; ++slot)
        workers[slot] = StartWorker(slot, slots, count, runner);
    JobOutcome outcome;
    for (std::size_t job = 0; job < count; ++job) {
        Worker& worker = workers[job % workers.size()];
        if (worker.pid < 0 || runner.runsHere(job)) {
            outcome = runner.run(job, JobPlace::Here);
        } else if (!Receive(worker.outcomes, outcome)) {
            outcome = runner.lost(job, HowEnded(Reap(worker)));
            worker = StartWorker(job + workers.size(), workers.size(), count, runner);
        }
        put(job, outcome);
    }
    for (Worker& worker : workers) {
        if (worker.pid > 0)
            Reap(worker);
    }
}

void StopWorkersNow() {
    for (const std::atomic<pid_t>& slot : running) {
        if (const pid_t pid = slot.load(); pid > 0)
            ::kill(pid, SIGTERM);
    }
    for (const std::atomic<pid_t>& slot : running) {
        if (const pid_t pid = slot.load(); pid > 0)
            ::waitpid(pid, nullptr, 0);
    }
}

} // namespace viscofit::batch

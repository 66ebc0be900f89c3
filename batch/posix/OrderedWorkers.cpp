// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/OrderedWorkers.h"

#include "base/TemporaryFiles.h"
#include "base/WriteAll.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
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

// A worker process, the pipe its outcomes come through, and the table of its temporary files;
// no process for this process's share.
struct Worker {
    pid_t pid = -1;
    int outcomes = -1;
    TemporaryFiles::Table* files = nullptr;
};

// A worker has this long to end after SIGTERM before it is killed: enough for a job that has put
// a file in place to run to its end (batch/Interruption.h), not for one stopped or stuck.
constexpr long long WorkerGraceMilliseconds = 2000;

// The workers running and their tables of temporary files, for StopWorkersNow in a signal
// handler: lock-free atomics, one slot per process at most (the options allow no more jobs than
// this).
struct Running {
    std::atomic<pid_t> pid{0};
    std::atomic<TemporaryFiles::Table*> files{nullptr};
};
std::array<Running, 1024> running{};

void NoteRunning(const Worker& worker) {
    for (Running& slot : running) {
        pid_t free = 0;
        if (slot.pid.compare_exchange_strong(free, worker.pid)) {
            slot.files.store(worker.files);
            return;
        }
    }
}

void NoteEnded(pid_t pid) {
    for (Running& slot : running) {
        pid_t ended = pid;
        if (slot.pid.compare_exchange_strong(ended, 0))
            return;
    }
}

// A table of temporary files for each worker, in memory that the workers share with this
// process.
class SharedTables {
public:
    explicit SharedTables(std::size_t count) : bytes_(count * sizeof(TemporaryFiles::Table)) {
        void* memory = ::mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            return;
        tables_ = static_cast<TemporaryFiles::Table*>(memory);
        for (std::size_t i = 0; i < count; ++i)
            new (&tables_[i]) TemporaryFiles::Table();
    }
    SharedTables(const SharedTables&) = delete;
    SharedTables& operator=(const SharedTables&) = delete;
    // Once every worker is reaped: the handler looks only at the tables of workers running.
    ~SharedTables() {
        if (tables_ != nullptr)
            ::munmap(tables_, bytes_);
    }

    // Without a table, a worker that dies may leave a temporary file.
    TemporaryFiles::Table* Of(std::size_t slot) const {
        return tables_ != nullptr ? &tables_[slot] : nullptr;
    }

private:
    std::size_t bytes_;
    TemporaryFiles::Table* tables_ = nullptr;
};

// Whether the process has ended, reaping it (or it is no child of this one any more);
// async-signal-safe.
bool Ended(pid_t pid) {
    return ::waitpid(pid, nullptr, WNOHANG) != 0;
}

bool AllEnded() {
    for (const Running& slot : running) {
        if (const pid_t pid = slot.pid.load(); pid > 0 && !Ended(pid))
            return false;
    }
    return true;
}

// Milliseconds of a clock that only goes forward; async-signal-safe.
long long Now() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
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
                            const BatchJobRunner& runner, int outcomes, TemporaryFiles::Table* files) {
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent)
        ::_exit(1);
    for (Running& slot : running)
        slot.pid.store(0);
    runner.startWorker();
    if (files != nullptr)
        TemporaryFiles::KeepIn(*files);
    for (std::size_t job = first; job < count; job += step) {
        if (!runner.runsHere(job) && !Send(outcomes, runner.run(job, JobPlace::Worker)))
            ::_exit(1);
    }
    // Nothing of the parent's (buffers, exit handlers) may run twice.
    ::_exit(0);
}

Worker StartWorker(std::size_t first, std::size_t step, std::size_t count, const BatchJobRunner& runner,
                   TemporaryFiles::Table* files) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) < 0)
        return {};
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        RunWorker(parent, first, step, count, runner, ends[1], files);
    }
    ::close(ends[1]);
    if (pid < 0) {
        ::close(ends[0]);
        return {};
    }
    const Worker worker{pid, ends[0], files};
    NoteRunning(worker);
    return worker;
}

// The wait status of a worker that has ended or is about to. A worker that died in a job leaves
// its temporary files, which are removed for it.
int Reap(Worker& worker) {
    ::close(worker.outcomes);
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    NoteEnded(worker.pid);
    TemporaryFiles::Table* const files = worker.files;
    if (files != nullptr)
        TemporaryFiles::RemoveAllIn(*files);
    worker = {.files = files};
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
    const SharedTables tables(slots > 1 ? slots : 0);
    for (std::size_t slot = 1; slot < slots; ++slot)
        workers[slot] = StartWorker(slot, slots, count, runner, tables.Of(slot));
    JobOutcome outcome;
    for (std::size_t job = 0; job < count; ++job) {
        Worker& worker = workers[job % workers.size()];
        if (worker.pid < 0 || runner.runsHere(job)) {
            outcome = runner.run(job, JobPlace::Here);
        } else if (!Receive(worker.outcomes, outcome)) {
            outcome = runner.lost(job, HowEnded(Reap(worker)));
            worker = StartWorker(job + workers.size(), workers.size(), count, runner, worker.files);
        }
        put(job, outcome);
    }
    for (Worker& worker : workers) {
        if (worker.pid > 0)
            Reap(worker);
    }
}

void StopWorkersNow() {
    // A stopped worker is woken to take the signal.
    for (const Running& slot : running) {
        if (const pid_t pid = slot.pid.load(); pid > 0) {
            ::kill(pid, SIGTERM);
            ::kill(pid, SIGCONT);
        }
    }
    const long long graceEnds = Now() + WorkerGraceMilliseconds;
    const timespec nap{0, 10'000'000};
    while (!AllEnded() && Now() < graceEnds)
        ::nanosleep(&nap, nullptr);
    for (const Running& slot : running) {
        const pid_t pid = slot.pid.load();
        if (pid <= 0)
            continue;
        if (!Ended(pid)) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (TemporaryFiles::Table* const files = slot.files.load())
            TemporaryFiles::RemoveAllIn(*files);
    }
}

} // namespace viscofit::batch

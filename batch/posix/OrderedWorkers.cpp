// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/OrderedWorkers.h"

#include "base/WriteAll.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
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

void Send(int descriptor, const JobOutcome& outcome) {
    const OutcomeHeader header{outcome.status, outcome.standardOutput.size(), outcome.messages.size(),
                               outcome.summaryLine.size()};
    WriteAll(descriptor, std::string_view(reinterpret_cast<const char*>(&header), sizeof header));
    WriteAll(descriptor, outcome.standardOutput);
    WriteAll(descriptor, outcome.messages);
    WriteAll(descriptor, outcome.summaryLine);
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

Worker StartWorker(std::size_t first, std::size_t step, std::size_t count, const BatchJobRunner& runner) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) < 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        for (std::size_t job = first; job < count; job += step) {
            if (!runner.runsHere(job))
                Send(ends[1], runner.run(job, JobPlace::Worker));
        }
        // Nothing of the parent's (buffers, exit handlers) may run twice.
        ::_exit(0);
    }
    ::close(ends[1]);
    if (pid < 0) {
        ::close(ends[0]);
        return {};
    }
    return {pid, ends[0]};
}

[[noreturn]] void EndAsWorkerEnded(std::vector<Worker>& workers, const Worker& ended) {
    int status = 0;
    ::waitpid(ended.pid, &status, 0);
    for (Worker& worker : workers) {
        if (worker.pid > 0 && worker.pid != ended.pid) {
            ::kill(worker.pid, SIGKILL);
            ::waitpid(worker.pid, nullptr, 0);
        }
    }
    if (WIFSIGNALED(status)) {
        std::signal(WTERMSIG(status), SIG_DFL);
        std::raise(WTERMSIG(status));
    }
    std::abort();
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
        const Worker& worker = workers[job % workers.size()];
        if (worker.pid < 0 || runner.runsHere(job))
            outcome = runner.run(job, JobPlace::Here);
        else if (!Receive(worker.outcomes, outcome))
            EndAsWorkerEnded(workers, worker);
        put(job, outcome);
    }
    for (Worker& worker : workers) {
        if (worker.pid > 0) {
            ::close(worker.outcomes);
            ::waitpid(worker.pid, nullptr, 0);
        }
    }
}

} // namespace viscofit::batch

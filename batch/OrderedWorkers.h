// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a batch's jobs in several workers at once and still puts out what they leave in job
// order, exactly as one job after the other would. Each worker takes every n-th job, this
// process's own thread among them, and hands each job's outcome back; this thread takes the
// outcomes in job order. Every job has a fit record of its own, so the fit and the report
// writer run in a worker as they run alone.
//
// On POSIX a worker is a process of its own that sends its outcomes through a pipe
// (batch/posix/); it never outlives this process: it is sent SIGTERM when this process ends,
// however it ends. Its temporary files are noted where this process sees them, so that those of
// a worker that dies are removed for it. On Windows, which cannot fork, it is a thread
// (batch/windows/).

#include <cstddef>
#include <functional>
#include <string>

#include <sys/types.h>

namespace viscofit::batch {

// What a job leaves for the caller to put out.
struct JobOutcome {
    int status = 0;
    std::string standardOutput;
    std::string messages;
    std::string summaryLine;
};

// Where a job runs: in this thread, in its turn, or in a worker ahead of its turn, where what it
// would write to standard output must be kept in its outcome instead.
enum class JobPlace { Here, Worker };

struct BatchJobRunner {
    std::function<JobOutcome(std::size_t job, JobPlace place)> run;
    // Jobs that only this thread may run.
    std::function<bool(std::size_t job)> runsHere;
    // Called in a new worker process before its first job; worker threads need neither.
    std::function<void()> startWorker{};
    // The outcome of a job whose worker process ended before sending it, and how it ended
    // ("by signal 9 (Killed)").
    std::function<JobOutcome(std::size_t job, const std::string& ended)> lost{};
};

using OutcomeSink = std::function<void(std::size_t job, const JobOutcome& outcome)>;

// Runs jobs 0..count-1 in up to `workers` workers (this thread included; one runs them here)
// and hands their outcomes to put in job order. A worker that cannot be started leaves its
// jobs to this thread. A worker process that ends before its job's outcome is sent (killed, out
// of memory) costs that job alone: its outcome is runner.lost's, and a new worker takes the rest.
void RunJobsInOrder(std::size_t count, unsigned workers, const BatchJobRunner& runner,
                    const OutcomeSink& put);

// Sends SIGTERM to every worker running (and SIGCONT, should it be stopped) and waits for each
// to end; one that has not ended within two seconds is killed. The temporary files a worker
// left are removed. Async-signal-safe, for a signal handler that ends this process.
void StopWorkersNow();

} // namespace viscofit::batch

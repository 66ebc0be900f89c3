// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a batch's jobs in several processes at once and still puts out what they leave in job
// order, exactly as one job after the other would. Each worker process takes every n-th job,
// this process among them, and sends each job's outcome back through a pipe; this process
// takes the outcomes in job order. The fit state is one record per process, so the fit and
// the report writer run in a worker as they run alone.

#include <cstddef>
#include <functional>
#include <string>

namespace viscofit::batch {

// What a job leaves for the caller to put out.
struct JobOutcome {
    int status = 0;
    std::string standardOutput;
    std::string messages;
    std::string summaryLine;
};

struct BatchJobRunner {
    std::function<JobOutcome(std::size_t job)> run;
    // Jobs that only this process may run.
    std::function<bool(std::size_t job)> runsHere;
    // Called in a new worker before its first job.
    std::function<void()> startWorker;
};

using OutcomeSink = std::function<void(std::size_t job, const JobOutcome& outcome)>;

// Runs jobs 0..count-1 in up to `processes` processes (this one included; one runs them here)
// and hands their outcomes to put in job order. A worker that cannot be started leaves its
// jobs to this process. When a worker is killed, the others are stopped once the outcomes
// before its job are put out, and this process ends by the same signal.
void RunJobsInOrder(std::size_t count, unsigned processes, const BatchJobRunner& runner,
                    const OutcomeSink& put);

} // namespace viscofit::batch

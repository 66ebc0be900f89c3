// SPDX-License-Identifier: GPL-3.0-or-later
// The workers of -j as threads, as the Windows build runs them: plain C++, so tested here as well.

#include "batch/OrderedWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace viscofit::batch;

namespace {

struct RunRecord {
    JobPlace place;
    std::thread::id thread;
};

// Every job leaves its number as its output, and where it ran.
class RecordingRunner {
public:
    explicit RecordingRunner(std::size_t count) : runs_(count) {}

    BatchJobRunner Runner(std::function<bool(std::size_t)> runsHere) {
        return {.run =
                    [this](std::size_t job, JobPlace place) {
                        {
                            const std::lock_guard lock(mutex_);
                            runs_[job].push_back({place, std::this_thread::get_id()});
                        }
                        JobOutcome outcome;
                        outcome.status = static_cast<int>(job % 7);
                        outcome.standardOutput = std::to_string(job);
                        return outcome;
                    },
                .runsHere = std::move(runsHere)};
    }

    const std::vector<RunRecord>& RunsOf(std::size_t job) const { return runs_[job]; }

private:
    std::mutex mutex_;
    std::vector<std::vector<RunRecord>> runs_;
};

TEST(WorkerThreads, PutEveryOutcomeOnceInJobOrder) {
    const std::size_t count = 103;
    for (const unsigned workers : {1u, 2u, 5u, 200u}) {
        RecordingRunner recorder(count);
        // Every tenth job may run only here.
        const BatchJobRunner runner = recorder.Runner([](std::size_t job) { return job % 10 == 3; });
        std::vector<std::size_t> order;
        RunJobsInOrder(count, workers, runner, [&](std::size_t job, const JobOutcome& outcome) {
            EXPECT_EQ(outcome.standardOutput, std::to_string(job));
            EXPECT_EQ(outcome.status, static_cast<int>(job % 7));
            order.push_back(job);
        });
        ASSERT_EQ(order.size(), count) << workers << " workers";
        for (std::size_t job = 0; job < count; ++job) {
            EXPECT_EQ(order[job], job) << workers << " workers";
            ASSERT_EQ(recorder.RunsOf(job).size(), 1u) << "job " << job;
            const RunRecord& run = recorder.RunsOf(job)[0];
            const bool here =
                workers == 1 || job % std::min<std::size_t>(workers, count) == 0 || job % 10 == 3;
            EXPECT_EQ(run.place, here ? JobPlace::Here : JobPlace::Worker) << "job " << job;
            EXPECT_EQ(run.thread == std::this_thread::get_id(), here) << "job " << job;
        }
    }
}

TEST(WorkerThreads, RunJobsAtTheSameTime) {
    // Job 0 runs here and waits for job 1, which only a worker beside it can run.
    std::promise<void> secondStarted;
    std::future<void> started = secondStarted.get_future();
    const BatchJobRunner runner{.run =
                                    [&](std::size_t job, JobPlace) {
                                        JobOutcome outcome;
                                        if (job == 1)
                                            secondStarted.set_value();
                                        else if (started.wait_for(std::chrono::seconds(20)) !=
                                                 std::future_status::ready)
                                            outcome.status = 1;
                                        return outcome;
                                    },
                                .runsHere = [](std::size_t) { return false; }};
    std::vector<int> statuses;
    RunJobsInOrder(2, 2, runner,
                   [&](std::size_t, const JobOutcome& outcome) { statuses.push_back(outcome.status); });
    EXPECT_EQ(statuses, (std::vector<int>{0, 0}));
}

TEST(WorkerThreads, StopWhenTheOutcomesAreNoLongerTaken) {
    // A failure while putting out job 2 ends the run at once; the worker, held back by the
    // outcomes it may keep waiting, stops after a few more jobs instead of running all of them.
    const std::size_t count = 10000;
    std::atomic<std::size_t> ran = 0;
    const BatchJobRunner runner{.run =
                                    [&](std::size_t, JobPlace) {
                                        ++ran;
                                        return JobOutcome{};
                                    },
                                .runsHere = [](std::size_t) { return false; }};
    EXPECT_THROW(RunJobsInOrder(count, 2, runner,
                                [](std::size_t job, const JobOutcome&) {
                                    if (job == 2)
                                        throw std::runtime_error("cannot put out");
                                }),
                 std::runtime_error);
    EXPECT_LT(ran.load(), 100u);
}

} // namespace

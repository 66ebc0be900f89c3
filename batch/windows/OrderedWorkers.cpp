// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/OrderedWorkers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace viscofit::batch {

namespace {

// The outcomes of one worker thread, in its job order. A worker runs at most a few jobs ahead of
// the one put out, so that a long run holds few outcomes at a time, as a pipe would.
class OutcomeQueue {
public:
    // False, the outcome dropped, once the queue is closed: nobody takes outcomes any more.
    bool Push(JobOutcome outcome) {
        std::unique_lock lock(mutex_);
        roomLeft_.wait(lock, [&] { return waiting_.size() < Capacity || closed_; });
        if (closed_)
            return false;
        waiting_.push_back(std::move(outcome));
        arrived_.notify_one();
        return true;
    }

    JobOutcome Pop() {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [&] { return !waiting_.empty(); });
        JobOutcome outcome = std::move(waiting_.front());
        waiting_.pop_front();
        roomLeft_.notify_one();
        return outcome;
    }

    void Close() {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        roomLeft_.notify_one();
    }

private:
    static constexpr std::size_t Capacity = 8;

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::condition_variable roomLeft_;
    std::deque<JobOutcome> waiting_;
    bool closed_ = false;
};

// The worker threads, each stopped and joined when this ends, however it ends: a worker whose
// outcomes nobody takes any more stops after the job it is running.
class WorkerThreads {
public:
    explicit WorkerThreads(std::size_t slots) : queues_(slots), threads_(slots) {}
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads() {
        for (OutcomeQueue& queue : queues_)
            queue.Close();
        for (std::thread& thread : threads_) {
            if (thread.joinable())
                thread.join();
        }
    }

    // A thread that the system cannot give is not started, and its slot's jobs run here.
    void Start(std::size_t slot, std::size_t count, const BatchJobRunner& runner) {
        const std::size_t step = queues_.size();
        try {
            threads_[slot] = std::thread([this, slot, step, count, &runner] {
                for (std::size_t job = slot; job < count; job += step) {
                    if (!runner.runsHere(job) && !queues_[slot].Push(runner.run(job, JobPlace::Worker)))
                        return;
                }
            });
        } catch (const std::system_error&) {
        }
    }

    bool Started(std::size_t slot) const { return threads_[slot].joinable(); }
    JobOutcome Take(std::size_t slot) { return queues_[slot].Pop(); }

private:
    std::vector<OutcomeQueue> queues_;
    std::vector<std::thread> threads_;
};

} // namespace

void RunJobsInOrder(std::size_t count, unsigned workers, const BatchJobRunner& runner,
                    const OutcomeSink& put) {
    const std::size_t slots = std::max<std::size_t>(std::min<std::size_t>(workers, count), 1);
    WorkerThreads threads(slots);
    for (std::size_t slot = 1; slot < slots; ++slot)
        threads.Start(slot, count, runner);
    for (std::size_t job = 0; job < count; ++job) {
        const std::size_t slot = job % slots;
        if (!threads.Started(slot) || runner.runsHere(job))
            put(job, runner.run(job, JobPlace::Here));
        else
            put(job, threads.Take(slot));
    }
}

} // namespace viscofit::batch

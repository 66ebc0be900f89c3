// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How viscofit-batch ends on SIGINT or SIGTERM: at once, wherever it is. The handler removes
// the process's temporary files (base/TemporaryFiles.h), ends every worker process and waits
// for it (each removes its own; one that does not end within a grace is killed, and its files
// removed for it), says on standard error how many inputs were done, and exits with 128 + the
// signal's number (130, 143). A worker ends on the same signals without a word, by the signal
// itself once its temporary files are gone, so that its parent sees what ended it. On Windows
// only Ctrl+C reaches the program, as SIGINT; its workers are threads, which end with it
// (batch/posix/, batch/windows/).
//
// An input is done once its job has run, here or in a worker ahead of its turn. From the moment
// a job puts its first file in place until it is noted done, an interruption waits: every
// report, plot and summary on disk is counted in the line.

#include <atomic>
#include <cstddef>
#include <new>

namespace viscofit::batch {

// Installs the handlers; called once, by main.
void HandleInterruption();
// How many inputs the run has, once they are all known; until then the line says none was done.
// Throws std::bad_alloc where there is no memory for the notes of them.
void NoteInputsPlanned(std::size_t inputs);
// The input's job has run (or its worker was lost); an interruption held since the job put a
// file in place comes now.
void NoteInputDone(std::size_t input);
// In a new worker process: the temporary files known so far are its parent's, and an
// interruption ends it without a word.
void BecomeWorker();

// Which inputs are done, in memory that the workers share: on POSIX a mapping made before they
// are forked, on Windows, whose workers are threads, plain memory (batch/posix/, batch/windows/).
class InputsDone {
public:
    explicit InputsDone(std::size_t inputs);
    InputsDone(const InputsDone&) = delete;
    InputsDone& operator=(const InputsDone&) = delete;
    ~InputsDone();

    // Async-signal-safe, as is Count.
    void Note(std::size_t input) {
        if (input < inputs_ && flags_[input].exchange(1) == 0)
            count_->fetch_add(1);
    }
    std::size_t Count() const { return count_->load(); }

private:
    // The count, then a flag for each input.
    static std::size_t Bytes(std::size_t inputs) { return sizeof(std::atomic<std::size_t>) + inputs; }
    void Lay() {
        count_ = new (memory_) std::atomic<std::size_t>(0);
        flags_ = new (static_cast<char*>(memory_) + sizeof *count_) std::atomic<unsigned char>[inputs_]();
    }

    std::size_t inputs_;
    void* memory_;
    std::atomic<std::size_t>* count_;
    std::atomic<unsigned char>* flags_;
};

} // namespace viscofit::batch

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ProcessEnvironment.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace viscofit::base {

// Reads the process's arguments, standard output state and processor share, and sets its file-size
// signal handling.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void UseStandardStreamsAsBytes() {}

int StandardOutputError() {
    // F_GETFD fails on a closed descriptor and writes nothing.
    return ::fcntl(STDOUT_FILENO, F_GETFD) < 0 ? errno : 0;
}

unsigned UsableProcessorCount() {
    cpu_set_t usable;
    if (::sched_getaffinity(0, sizeof usable, &usable) != 0)
        return 1;
    return static_cast<unsigned>(std::max(CPU_COUNT(&usable), 1));
}

void FailWritesPastFileSizeLimit() {
    // With the signal ignored, an oversized write returns EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace viscofit::base

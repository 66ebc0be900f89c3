// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ProcessEnvironment.h"

#include <algorithm>
#include <csignal>

#include <sched.h>

namespace viscofit::base {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void UseStandardStreamsAsBytes() {}

unsigned UsableProcessorCount() {
    cpu_set_t usable;
    if (::sched_getaffinity(0, sizeof usable, &usable) != 0)
        return 1;
    return static_cast<unsigned>(std::max(CPU_COUNT(&usable), 1));
}

void FailWritesPastFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace viscofit::base

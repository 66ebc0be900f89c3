// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The exit status of viscofit-batch. With several inputs the highest one reached is returned,
// so a script sees the worst outcome.

namespace viscofit::batch {

enum class ExitCode {
    Success = 0,
    BadUsage = 2,
    BadData = 3,
    NotSolvable = 4,
    FloatingPointFault = 5,
    IoFailure = 6,
};

// The status of a run that a signal stopped, as a shell gives it.
constexpr int InterruptedStatus(int signal) {
    return 128 + signal;
}

} // namespace viscofit::batch

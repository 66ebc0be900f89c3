// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/IoError.h"
#include "base/ProcessEnvironment.h"
#include "base/WriteAll.h"
#include "batch/ExitCode.h"
#include "batch/Interruption.h"
#include "batch/JobMessages.h"
#include "batch/RunBatch.h"
#include "batch/TerminalEncoding.h"
#include "report/DecimalSeparator.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>

#include <unistd.h>

using namespace viscofit::base;
using namespace viscofit::report;
using namespace viscofit::batch;

namespace {

// What the run time keeps aside for its exceptions when the program starts, and a little more:
// where even that could not be had, the std::bad_alloc of the first allocation that fails finds
// no room either, and the run time ends the program without a word of ours.
constexpr std::size_t RoomToStart = 96 * 1024;

bool HasRoomToStart() {
    // Held in a volatile, so that the compiler cannot leave out an allocation it sees freed unused.
    void* volatile room = std::malloc(RoomToStart);
    const bool had = room != nullptr;
    std::free(room);
    return had;
}

// The run's message of memory that ran out, put together without asking for any.
int OutOfMemory() {
    std::array<char, 64> error{};
    const std::size_t errorLength = WriteIoErrorText(IoCodeFromErrno(ENOMEM, IoAction::Open), error);
    std::array<char, 256> line{};
    const int length =
        std::snprintf(line.data(), line.size(), "%.*s: %.*s: %s\n", static_cast<int>(ProgramName.size()),
                      ProgramName.data(), static_cast<int>(errorLength), error.data(), std::strerror(ENOMEM));
    WriteAll(STDERR_FILENO,
             std::string_view(line.data(),
                              std::min(static_cast<std::size_t>(std::max(length, 0)), line.size() - 1)));
    return static_cast<int>(ExitCode::IoFailure);
}

} // namespace

int main(int argc, char** argv) {
    if (!HasRoomToStart())
        return OutOfMemory();
    try {
        UseStandardStreamsAsBytes();
        HandleInterruption();
        const BatchEnvironment environment{.decimalSeparator = DecimalSeparatorFromLocale(),
                                           .standardOutputEncoding = TerminalReportEncoding(STDOUT_FILENO)};
        return RunBatch(ProgramArguments(argc, argv), std::cin, std::cout, std::cerr, environment);
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// viscofit-batch's option parser on any arguments: the input split at NUL bytes. An argument
// list is either taken or refused with a usage error; no other exception, no crash.

#include "FuzzCheck.h"

#include "batch/BatchOptions.h"
#include "batch/OptionValues.h"

#include <string>
#include <vector>

using namespace viscofit::batch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back().push_back(static_cast<char>(data[i]));
    }
    try {
        const BatchOptions options = ParseBatchOptions(arguments);
        FuzzCheck(options.jobs <= MaxJobs, "no more jobs than allowed");
    } catch (const UsageError&) {
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ProcessEnvironment.h"
#include "batch/Interruption.h"
#include "batch/RunBatch.h"
#include "batch/TerminalEncoding.h"
#include "report/DecimalSeparator.h"

#include <iostream>

#include <unistd.h>

using namespace viscofit::base;
using namespace viscofit::report;
using namespace viscofit::batch;

int main(int argc, char** argv) {
    UseStandardStreamsAsBytes();
    HandleInterruption();
    const BatchEnvironment environment{.decimalSeparator = DecimalSeparatorFromLocale(),
                                       .standardOutputEncoding = TerminalReportEncoding(STDOUT_FILENO)};
    return RunBatch(ProgramArguments(argc, argv), std::cin, std::cout, std::cerr, environment);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/RunBatch.h"
#include "batch/TerminalEncoding.h"
#include "report/DecimalSeparator.h"

#include <iostream>

#include <unistd.h>

using namespace viscofit::report;
using namespace viscofit::batch;

int main(int argc, char** argv) {
    const BatchEnvironment environment{.decimalSeparator = DecimalSeparatorFromLocale(),
                                       .standardOutputEncoding = TerminalReportEncoding(STDOUT_FILENO)};
    return RunBatch(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr,
                    environment);
}

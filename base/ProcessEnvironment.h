// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a program asks of the process it runs in, as the operating system answers (base/posix/,
// base/windows/). Only a program's main and the run it starts call these.

#include <string>
#include <vector>

namespace viscofit::base {

// The arguments after the program's name: argv as it is on POSIX; on Windows the command line's
// UTF-16 arguments in UTF-8, so that any file name comes through.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard input, output and error carry bytes unchanged: Windows would otherwise turn line
// ends into CR LF and stop reading at a Ctrl-Z.
void UseStandardStreamsAsBytes();

// 0 when the process has a standard output to write to, else the error number of asking.
int StandardOutputError();

// The processors this process may run on, at least 1.
unsigned UsableProcessorCount();

// A write past the file-size limit fails with an error instead of ending the process (POSIX's
// SIGXFSZ; Windows has no such limit).
void FailWritesPastFileSizeLimit();

} // namespace viscofit::base

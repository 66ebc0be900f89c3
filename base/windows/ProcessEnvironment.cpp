// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ProcessEnvironment.h"

#include "base/windows/WideText.h"

#include <windows.h>

#include <shellapi.h>

#include <bit>
#include <cerrno>
#include <fcntl.h>
#include <io.h>

namespace viscofit::base {

// Asks Windows for the program's arguments as UTF-8, the state of its standard output and its
// processors, and sets the standard streams to bytes.
std::vector<std::string> ProgramArguments(int, char**) {
    std::vector<std::string> arguments;
    int count = 0;
    if (wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        // Index 0 is the program's own name, which is left out.
        for (int index = 1; index < count; ++index)
            arguments.push_back(Utf8FromWide(wide[index]));
        ::LocalFree(wide);
    }
    return arguments;
}

// In text mode the C runtime would write \n as \r\n and end reading at Ctrl-Z.
void UseStandardStreamsAsBytes() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor)
        ::_setmode(descriptor, _O_BINARY);
}

int StandardOutputError() {
    // -2: a program without a console, started with no standard output.
    const intptr_t handle = ::_get_osfhandle(1);
    return handle == -1 || handle == -2 ? EBADF : 0;
}

unsigned UsableProcessorCount() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) == 0 || process == 0)
        return 1;
    // One bit stands for each processor: a mask of binary 1011 gives 3.
    return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
}

void FailWritesPastFileSizeLimit() {}

} // namespace viscofit::base

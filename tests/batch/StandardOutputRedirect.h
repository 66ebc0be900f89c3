// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

// Points file descriptor 1 at a file for the life of the object.
class StandardOutputRedirect {
public:
    explicit StandardOutputRedirect(const std::string& target) {
        // Text still buffered in stdout belongs to the old target, so it goes out before
        // descriptor 1 changes.
        std::fflush(stdout);
        // The duplicate keeps the old target open, since dup2 closes whatever descriptor 1 held.
        saved_ = ::dup(STDOUT_FILENO);
        const int descriptor = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (saved_ < 0 || descriptor < 0)
            throw std::runtime_error("cannot redirect standard output to " + target);
        ::dup2(descriptor, STDOUT_FILENO);
        ::close(descriptor);
    }
    ~StandardOutputRedirect() {
        // What was printed during the object's life is still meant for the file, so it is flushed
        // before descriptor 1 is restored.
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }
    StandardOutputRedirect(const StandardOutputRedirect&) = delete;
    StandardOutputRedirect& operator=(const StandardOutputRedirect&) = delete;

private:
    int saved_ = -1;
};

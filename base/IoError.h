// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <string>

// The I/O error of the file and folder operations, carrying the platform's code
// (2 file not found, 3 path not found, 4 too many open files, 5 access denied, 112 disk full, ...).
class IoError : public std::exception {
public:
    explicit IoError(int code);
    int code() const noexcept { return code_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    int code_;
    std::string message_;
};

// The message shown for an I/O error code.
std::string IoErrorText(int code);

// What a Linux error number means as a platform I/O code. A missing entry is a missing
// path when a file is created or a folder entered, and a missing file otherwise.
enum class IoAction { Open, CreateOrEnter };
int IoCodeFromErrno(int error, IoAction action);

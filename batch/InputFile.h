// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A data file read once from its start to its end. On POSIX it is read through its descriptor
// alone (batch/posix/); on Windows through a file stream, which takes UTF-16 names (batch/windows/).

#include <cstddef>
#include <memory>
#include <string>

namespace viscofit::batch {

class InputFile {
public:
    InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // False when the file cannot be read: a folder (EISDIR) is not.
    bool Open(const std::string& name);
    // Up to size bytes; 0 at the end of the file or after a failure.
    std::size_t Read(char* data, std::size_t size);
    // Opening or a read failed, for the reason of Error(): an error number, 0 when unknown.
    bool Failed() const { return failed_; }
    int Error() const { return error_; }

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
    bool failed_ = false;
    int error_ = 0;
};

} // namespace viscofit::batch

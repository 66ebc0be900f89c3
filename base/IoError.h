// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <string>

namespace viscofit::base {

// The I/O result codes that the program names: fixed numbers, each with its message (IoErrorText).
// Any other code is a Linux error number kept as it is, and its message shows the number.
namespace IoCode {
inline constexpr int None = 0;
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int AccessDenied = 5;
inline constexpr int InvalidHandle = 6;
inline constexpr int WriteFault = 29;
inline constexpr int SharingViolation = 32;
inline constexpr int ReadPastEnd = 100;
inline constexpr int DiskFullOnWrite = 101;
inline constexpr int FileNotOpen = 103;
inline constexpr int InvalidNumericFormat = 106;
inline constexpr int DiskFull = 112;
} // namespace IoCode

// The I/O error of the file and folder operations, carrying its I/O code.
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

// What a Linux error number means as an I/O code. A missing entry is a missing
// path when a file is created or a folder entered, and a missing file otherwise.
enum class IoAction { Open, CreateOrEnter };
int IoCodeFromErrno(int error, IoAction action);

} // namespace viscofit::base

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <exception>
#include <span>
#include <string>

namespace viscofit::base {

// The I/O result codes that the program names: fixed numbers, each with its message (IoErrorText).
// Any other code is an error number of the system kept as it is, and its message shows the number.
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

// A file the program will not write although the system would let it.
enum class FileRefusal {
    None,
    // A pipe, a socket or a block device: writing could block or reach a device.
    NotARegularFile,
    // A symbolic link to nothing: following it would create a file where the link points.
    DanglingLink,
    // A link in a folder that everyone may write, with the sticky bit, owned neither by the
    // user nor by the folder's owner: someone else may have planted it.
    ForeignLinkInSharedFolder,
    // A file to be written in place, for which there is no room (a full disk, a file-size limit):
    // begun, it would be left half-written, so it is left as it was.
    NoRoomInPlace,
};

// What a failed file operation leaves: the I/O code that messages are chosen by, and its
// cause when known, the system's error number or a refusal of the program's own.
struct IoFailure {
    int code = 0;
    int error = 0;
    FileRefusal refusal = FileRefusal::None;

    explicit operator bool() const { return code != 0; }
};

// The I/O error of the file and folder operations, carrying its I/O code and its cause.
class IoError : public std::exception {
public:
    explicit IoError(int code);
    explicit IoError(const IoFailure& failure);
    int code() const noexcept { return failure_.code; }
    const IoFailure& failure() const noexcept { return failure_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    IoFailure failure_;
    std::string message_;
};

// The message shown for an I/O error code.
std::string IoErrorText(int code);
// The same, written into buffer as far as it holds, without asking for memory (for the message
// that memory ran out); the bytes written, without a terminating zero.
std::size_t WriteIoErrorText(int code, std::span<char> buffer);

// What an error number of the C library (errno) means as an I/O code. A missing entry is a missing
// path when a file is created or a folder entered, and a missing file otherwise.
enum class IoAction { Open, CreateOrEnter };
int IoCodeFromErrno(int error, IoAction action);
IoFailure IoFailureFromErrno(int error, IoAction action);
// A refusal fails as a denied access would.
IoFailure IoFailureFromRefusal(FileRefusal refusal);

} // namespace viscofit::base

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A buffered text file for writing: bind a name, create it, write through a 128-byte
// buffer with CR LF line ends, close. Failures are not thrown: they are kept as a pending I/O
// result that the caller reads (and clears) with TakeIoResult(), and every operation does
// nothing while a result is pending.
//
// A named file is a ReplacementFile: the blocks go to a temporary file that replaces the old
// one at Close, so that a failed write leaves the old file as it was. Only where no temporary
// file can be made (a read-only folder, no free inode) is the file written in place: its whole
// text is then held until Close and written over the old bytes once there is room for all of it;
// where there is none, Close fails with the refusal NoRoomInPlace and the file as it was.
//
// After WriteWholeFiles() the object instead holds each file's whole text until Close and
// writes it at once: a named file always as a ReplacementFile, standard output with one write,
// or kept for the caller to take and put out.

#include "base/ReplacementFile.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace viscofit::base {

class TextFile {
public:
    static constexpr std::size_t BufferSize = 128;

    TextFile() = default;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    // A fit record can be replaced by a new, zero one.
    TextFile& operator=(TextFile&& other) noexcept;
    ~TextFile();

    // Binds the name and forgets everything of an earlier use (an open file is closed).
    void Bind(std::string_view name);
    // Creates the file for writing, to replace an existing one; an empty name is standard output.
    // Other programs that honour advisory locks cannot write the file while it is open; on
    // Windows no other program can, and others may read it.
    void Rewrite();
    void Write(std::string_view text);
    void WriteLineEnd();
    // Writes out the buffer, closes the file and puts it in place; standard output is left open.
    void Close();
    // Closes the descriptor at once without writing out the buffer; a temporary file is removed.
    void Abandon();

    // Kept across Bind: every later file is written whole.
    void WriteWholeFiles() { whole_ = true; }
    // Kept across Bind: a whole text for standard output is kept rather than written out.
    void KeepStandardOutput() { keepStandardOutput_ = true; }
    // The text kept for standard output since the last call.
    std::string TakeStandardOutput() { return std::exchange(standardOutputText_, {}); }

    bool IsOpen() const { return descriptor_ >= 0; }
    int TakeIoResult();
    // The last failure since Bind, with its cause; TakeIoResult leaves it.
    const IoFailure& LastFailure() const { return lastFailure_; }

private:
    bool ReadyForOutput();
    void Flush();
    void CloseWhole();
    void CloseInPlace();
    void Fail(const IoFailure& failure);

    std::string name_;
    int descriptor_ = -1;
    bool isStandardOutput_ = false;
    int ioResult_ = 0;
    IoFailure lastFailure_;
    std::array<char, BufferSize> buffer_{};
    std::size_t buffered_ = 0;

    bool whole_ = false;
    bool keepStandardOutput_ = false;
    std::string wholeText_;
    std::string standardOutputText_;
    ReplacementFile replacement_;
};

} // namespace viscofit::base

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file that replaces another only once it is complete: it is written under a temporary name
// in the same folder and renamed over the name at the end, so that readers see the old file
// or the whole new one, and a failure leaves the old one as it was. A link at the name stays,
// and the file it points to is replaced, keeping its permissions. A character device is
// written directly, as it cannot be replaced; a pipe, a socket or a block device is refused,
// as is a link to nothing or a link that someone else may have planted in a shared folder,
// at the name or on the way to it (base/posix/FolderWalk.h).

#include "base/IoError.h"

#include <string>
#include <string_view>

namespace viscofit::base {

// What to do when no temporary file can be made beside the file (a read-only folder, say).
enum class WithoutTemporary {
    Fail,
    // Write the file itself (WriteInPlace below); a link to nothing is followed.
    WriteInPlace,
};

class ReplacementFile {
public:
    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ReplacementFile& operator=(ReplacementFile&& other) noexcept;
    ~ReplacementFile() { Discard(); }

    // Opens the file to write for name. No failure, or what failed: an existing file of that
    // name that may not be written (as when writing it in place), a refusal, or the new file
    // that cannot be made. Another writer that honours advisory locks (on Windows any other
    // writer) keeps the existing file from being replaced, and cannot write it until Commit or
    // Discard; on Windows others may still read it, not write it.
    IoFailure Create(const std::string& name, WithoutTemporary withoutTemporary = WithoutTemporary::Fail);
    int Descriptor() const { return descriptor_; }
    // Create found no room for a temporary file and opened the file itself, whose bytes stay as
    // they are until WriteInPlace.
    bool InPlace() const { return inPlace_; }
    // Writes bytes as the whole of the file opened in place. Room for all of them is made sure of
    // before the first old byte is written over: a file-size limit that lets them through, and
    // the disk's blocks reserved. Where there is none, the file stays as it was and the failure's
    // refusal is NoRoomInPlace; only a fault of the disk itself can fail a write after that.
    IoFailure WriteInPlace(std::string_view bytes);
    // Closes the written file and puts it in place. On failure the temporary file is gone and
    // the old file untouched.
    IoFailure Commit();
    // Closes and removes what was written; the old file stays.
    void Discard();

private:
    // Opens target_ itself: an existing file already open, else the name is created.
    IoFailure OpenInPlace();
    void CloseAll();

    int descriptor_ = -1;
    // The existing file, held open (and locked, or on Windows shared for reading only) until the
    // new one is in place.
    int existing_ = -1;
    // The folder of target_, held open where it is not the current folder (POSIX only).
    int folder_ = -1;
    // The temporary file's path; empty when the name is written directly.
    std::string temporaryName_;
    // The file written: on POSIX its name in folder_, on Windows its path.
    std::string target_;
    bool inPlace_ = false;
};

// Writes bytes as the whole new file of that name, through a ReplacementFile.
IoFailure ReplaceWholeFile(const std::string& name, std::string_view bytes);

} // namespace viscofit::base

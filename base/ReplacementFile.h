// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file that replaces another only once it is complete: it is written under a temporary name
// in the same folder and renamed over the name at the end, so that readers see the old file
// or the whole new one, and a failure leaves the old one as it was. A name that reaches a
// device or a pipe is written directly, as it cannot be replaced.

#include <string>

namespace viscofit::base {

class ReplacementFile {
public:
    ReplacementFile() = default;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ReplacementFile& operator=(ReplacementFile&& other) noexcept;
    ~ReplacementFile() { Discard(); }

    // Opens the file to write for name. 0, or the I/O code (IoError.h) when an existing file of
    // that name may not be written (as when writing it in place) or the new one cannot be made.
    int Create(const std::string& name);
    int Descriptor() const { return descriptor_; }
    // Closes the written file and puts it in place. 0, or the I/O code; on failure the
    // temporary file is gone and the old file untouched.
    int Commit();
    // Closes and removes what was written; the old file stays.
    void Discard();

private:
    void CloseAll();

    int descriptor_ = -1;
    // The existing file, held open (and locked) until the new one is in place.
    int existing_ = -1;
    // Empty when the name is written directly.
    std::string temporaryName_;
    std::string target_;
};

} // namespace viscofit::base

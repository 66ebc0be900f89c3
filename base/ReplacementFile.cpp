// SPDX-License-Identifier: GPL-3.0-or-later
// What does not depend on the system; creating, committing and discarding are in
// base/posix/ReplacementFile.cpp and base/windows/ReplacementFile.cpp.
#include "base/ReplacementFile.h"

#include "base/WriteAll.h"

#include <utility>

namespace viscofit::base {

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept {
    if (this != &other) {
        // What this object still holds is closed and removed first; its descriptors would
        // otherwise be lost when overwritten.
        Discard();
        // The source is left with -1 in each descriptor, so that its destructor does not close
        // what now belongs here.
        descriptor_ = std::exchange(other.descriptor_, -1);
        existing_ = std::exchange(other.existing_, -1);
        folder_ = std::exchange(other.folder_, -1);
        temporaryName_ = std::move(other.temporaryName_);
        target_ = std::move(other.target_);
        inPlace_ = other.inPlace_;
        // A moved-from string may hold anything, and a name left in the source could lead its
        // Discard to this object's file.
        other.temporaryName_.clear();
    }
    return *this;
}

IoFailure ReplaceWholeFile(const std::string& name, std::string_view bytes) {
    ReplacementFile file;
    // Each early return leaves the cleanup to the destructor, which discards the temporary file.
    if (const IoFailure failure = file.Create(name))
        return failure;
    if (const int error = WriteAll(file.Descriptor(), bytes); error != 0)
        return IoFailureFromErrno(error, IoAction::Open);
    return file.Commit();
}

} // namespace viscofit::base

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/TemporaryFiles.h"

#include <array>
#include <atomic>
#include <climits>
#include <cstring>

#include <unistd.h>

namespace viscofit::base::TemporaryFiles {

namespace {

enum class EntryState { Free, Filling, Used };

struct Entry {
    // Used once the name is complete, Free before it changes; an Add claims a free entry by
    // making it Filling, so that two threads (the workers of the Windows build) never fill one.
    std::atomic<EntryState> state{EntryState::Free};
    char name[PATH_MAX] = {};
};

std::array<Entry, 8> entries;

} // namespace

void Add(const std::string& name) {
    if (name.size() >= PATH_MAX)
        return;
    for (Entry& entry : entries) {
        EntryState free = EntryState::Free;
        if (entry.state.compare_exchange_strong(free, EntryState::Filling)) {
            std::memcpy(entry.name, name.c_str(), name.size() + 1);
            entry.state.store(EntryState::Used);
            return;
        }
    }
}

void Forget(const std::string& name) {
    for (Entry& entry : entries) {
        if (entry.state.load() == EntryState::Used && name == entry.name) {
            entry.state.store(EntryState::Free);
            return;
        }
    }
}

void RemoveAllNow() {
    for (Entry& entry : entries) {
        if (entry.state.load() == EntryState::Used)
            ::unlink(entry.name);
    }
}

void ForgetAll() {
    for (Entry& entry : entries)
        entry.state.store(EntryState::Free);
}

} // namespace viscofit::base::TemporaryFiles

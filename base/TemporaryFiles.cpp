// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/TemporaryFiles.h"

#include <array>
#include <atomic>
#include <climits>
#include <cstring>

#include <unistd.h>

namespace viscofit::base::TemporaryFiles {

namespace {

struct Entry {
    // Set once the name is complete, cleared before it changes.
    std::atomic<bool> used{false};
    char name[PATH_MAX] = {};
};

std::array<Entry, 8> entries;

} // namespace

void Add(const std::string& name) {
    if (name.size() >= PATH_MAX)
        return;
    for (Entry& entry : entries) {
        if (!entry.used.load()) {
            std::memcpy(entry.name, name.c_str(), name.size() + 1);
            entry.used.store(true);
            return;
        }
    }
}

void Forget(const std::string& name) {
    for (Entry& entry : entries) {
        if (entry.used.load() && name == entry.name) {
            entry.used.store(false);
            return;
        }
    }
}

void RemoveAllNow() {
    for (Entry& entry : entries) {
        if (entry.used.load())
            ::unlink(entry.name);
    }
}

void ForgetAll() {
    for (Entry& entry : entries)
        entry.used.store(false);
}

} // namespace viscofit::base::TemporaryFiles

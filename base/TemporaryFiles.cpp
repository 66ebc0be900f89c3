// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/TemporaryFiles.h"

#include <cstring>

#include <unistd.h>

namespace viscofit::base::TemporaryFiles {

namespace {

Table ownTable;
std::atomic<Table*> table{&ownTable};
std::atomic<void (*)()> beforePuttingInPlace{nullptr};

void RemoveAll(Table& files) {
    for (Entry& entry : files.entries) {
        // A Filling entry is passed over because its name may be half copied.
        if (entry.state.load() == EntryState::Used)
            ::unlink(entry.name);
    }
}

} // namespace

void Add(const std::string& name) {
    // The name and its terminating zero must fit the entry; a longer name goes unrecorded.
    if (name.size() >= PATH_MAX)
        return;
    for (Entry& entry : table.load()->entries) {
        // Set anew for each entry, because a failed exchange writes the state it found into this
        // variable: after a Used entry it would expect Used, and the next Used entry would be
        // claimed and its name overwritten.
        EntryState free = EntryState::Free;
        if (entry.state.compare_exchange_strong(free, EntryState::Filling)) {
            std::memcpy(entry.name, name.c_str(), name.size() + 1);
            // Stored only after the copy, so that whoever reads Used also sees the whole name.
            entry.state.store(EntryState::Used);
            return;
        }
    }
}

void Forget(const std::string& name) {
    for (Entry& entry : table.load()->entries) {
        // Frees the first match only: a name added twice has to be forgotten twice.
        if (entry.state.load() == EntryState::Used && name == entry.name) {
            entry.state.store(EntryState::Free);
            return;
        }
    }
}

void RemoveAllNow() {
    RemoveAll(*table.load());
}

void ForgetAll() {
    for (Entry& entry : table.load()->entries)
        entry.state.store(EntryState::Free);
}

void KeepIn(Table& files) {
    table.store(&files);
}

void RemoveAllIn(Table& files) {
    RemoveAll(files);
    // The entries are freed only after the removal, which acts on Used ones alone.
    for (Entry& entry : files.entries)
        entry.state.store(EntryState::Free);
}

void SetBeforePuttingInPlace(void (*hold)()) {
    beforePuttingInPlace.store(hold);
}

void BeforePuttingInPlace() {
    // Loaded once, so that the pointer tested is the one called even if another is set meanwhile.
    if (void (*const hold)() = beforePuttingInPlace.load())
        hold();
}

} // namespace viscofit::base::TemporaryFiles

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names that the folder list and the file list show of a folder, read once and sorted once.
// An entry is judged by the type the folder itself records for it, so an ordinary file or folder
// costs no look-up of its own; only links, and entries of a file system that records no type,
// are looked up. Names are kept as the folder gives them, one buffer for all, and decoded only
// when shown: a folder of 200,000 files takes a few megabytes.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace viscofit::ui {

enum class EntryKind { File, Folder };

// Sorted names: by their lower-case form, compared code unit by code unit; names equal in that
// form keep the order the sort leaves them in, which follows the folder's own order.
class FolderNames {
public:
    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    QString at(std::size_t row) const;
    // The row of the longest name, in bytes; 0 when there are none.
    std::size_t LongestRow() const;
    QStringList ToList() const;

private:
    friend class FolderReader;

    // A name by its place in the folder's order.
    std::string_view Name(std::size_t index) const;
    // Puts the rows in order.
    void Sort();

    std::string bytes_;
    // Where each name starts in bytes_, in the folder's order, and one past the last name.
    std::vector<std::uint32_t> starts_{0};
    // The folder's order of each row.
    std::vector<std::uint32_t> order_;
};

// Reads the entries of one kind from a folder, in steps when asked to, so that a huge folder can
// be read bit by bit or away from the window's thread.
class FolderReader {
public:
    // Opens the folder; a folder that cannot be read has no entries.
    FolderReader(const QString& folder, EntryKind kind);
    ~FolderReader();
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    // Reads at most `entries` more entries of the folder, of any kind; true once it has read
    // them all.
    bool Read(std::size_t entries);
    // The names read, sorted; the reader is empty afterwards.
    FolderNames TakeSorted();

    // Lets the calling thread, one that reads a big folder away from the window's, give way to
    // the window's thread, so that the window appears and answers as soon as in a small folder.
    static void GiveWay();

private:
    struct Folder;
    std::unique_ptr<Folder> folder_;
    EntryKind kind_;
    FolderNames names_;
};

} // namespace viscofit::ui

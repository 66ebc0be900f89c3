// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folders/FolderNames.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace viscofit::ui {

namespace {

// A leading byte order mark is part of the name, as in a path that holds the name.
QString Decoded(std::string_view name) {
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
}

// A name's lower-case form as QString::toLower makes it, in bytes whose order is the order of
// its UTF-16 code units: each unit in the form UTF-8 gives a code point of its value. For a name
// in ASCII that is the name itself with A to Z lowered.
void AppendSortKey(std::string_view name, std::string& key) {
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii) {
        for (char c : name)
            key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        return;
    }
    const QString lower = Decoded(name).toLower();
    for (QChar unit : lower) {
        const char16_t value = unit.unicode();
        if (value < 0x80) {
            key.push_back(static_cast<char>(value));
        } else if (value < 0x800) {
            key.push_back(static_cast<char>(0xC0 | (value >> 6)));
            key.push_back(static_cast<char>(0x80 | (value & 0x3F)));
        } else {
            key.push_back(static_cast<char>(0xE0 | (value >> 12)));
            key.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
            key.push_back(static_cast<char>(0x80 | (value & 0x3F)));
        }
    }
}

bool HasUpperCaseOrNonAscii(std::string_view name) {
    return std::any_of(name.begin(), name.end(),
                       [](char c) { return (c & 0x80) != 0 || (c >= 'A' && c <= 'Z'); });
}

struct SortItem {
    const char* key;
    std::uint32_t length;
    std::uint32_t name;
};

bool KeyLess(const SortItem& a, const SortItem& b) {
    const int order = std::memcmp(a.key, b.key, std::min(a.length, b.length));
    return order < 0 || (order == 0 && a.length < b.length);
}

} // namespace

std::string_view FolderNames::Name(std::size_t index) const {
    return {bytes_.data() + starts_[index], starts_[index + 1] - starts_[index]};
}

QString FolderNames::at(std::size_t row) const {
    return Decoded(Name(order_[row]));
}

std::size_t FolderNames::LongestRow() const {
    std::size_t longest = 0;
    std::size_t longestBytes = 0;
    for (std::size_t row = 0; row < size(); ++row) {
        const std::size_t bytes = Name(order_[row]).size();
        if (bytes > longestBytes) {
            longest = row;
            longestBytes = bytes;
        }
    }
    return longest;
}

QStringList FolderNames::ToList() const {
    QStringList list;
    list.reserve(static_cast<qsizetype>(size()));
    for (std::size_t row = 0; row < size(); ++row)
        list.append(at(row));
    return list;
}

void FolderNames::Sort() {
    const std::size_t count = starts_.size() - 1;
    std::vector<SortItem> items(count);
    {
        // Keys of their own only for the names that differ from their lower-case form. The key
        // buffer is filled before any key is pointed at, as growing it moves them.
        std::string keys;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view name = Name(i);
            const std::size_t start = keys.size();
            if (HasUpperCaseOrNonAscii(name))
                AppendSortKey(name, keys);
            items[i].name = static_cast<std::uint32_t>(i);
            items[i].length =
                static_cast<std::uint32_t>(keys.size() > start ? keys.size() - start : name.size());
        }
        std::size_t next = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view name = Name(i);
            if (HasUpperCaseOrNonAscii(name)) {
                items[i].key = keys.data() + next;
                next += items[i].length;
            } else {
                items[i].key = name.data();
            }
        }
        // std::sort, as the lists always sorted: names of one lower-case form come out in the
        // order they always did.
        std::sort(items.begin(), items.end(), KeyLess);
    }
    order_.resize(count);
    std::transform(items.begin(), items.end(), order_.begin(),
                   [](const SortItem& item) { return item.name; });
}

} // namespace viscofit::ui

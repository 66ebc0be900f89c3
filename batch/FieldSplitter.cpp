// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/FieldSplitter.h"

#include <array>
#include <cstdint>

namespace viscofit::batch {

namespace {

// Cuts a line into field texts in one left-to-right pass, with a 256-entry table that sorts each
// byte into text, blank or separator. The two tables are built at compile time and differ only in
// the comma. The fields are views into the caller's line, so they last no longer than its
// characters do.
enum class CharKind : std::uint8_t { Text, Blank, Separator };

using CharKinds = std::array<CharKind, 256>;

constexpr CharKinds KindsOfChars(bool commaSeparates) {
    CharKinds kinds{};
    kinds[' '] = CharKind::Blank;
    kinds['\t'] = CharKind::Separator;
    kinds[';'] = CharKind::Separator;
    if (commaSeparates)
        kinds[','] = CharKind::Separator;
    return kinds;
}

// One look-up a byte instead of a comparison with each separator.
constexpr CharKinds CommaSeparatesKinds = KindsOfChars(true);
constexpr CharKinds CommaInFieldKinds = KindsOfChars(false);

} // namespace

std::vector<std::string_view> SplitFields(std::string_view line, bool commaSeparates) {
    std::vector<std::string_view> fields;
    SplitFields(line, commaSeparates, fields);
    return fields;
}

void SplitFields(std::string_view line, bool commaSeparates, std::vector<std::string_view>& fields) {
    const CharKinds& kinds = commaSeparates ? CommaSeparatesKinds : CommaInFieldKinds;
    // The cast keeps a byte above 127, as in UTF-8 text, from becoming a negative index where char
    // is signed.
    const auto kindAt = [&](std::size_t pos) { return kinds[static_cast<unsigned char>(line[pos])]; };
    fields.clear();
    std::size_t pos = 0;
    while (pos < line.size() && kindAt(pos) == CharKind::Blank)
        ++pos;
    while (pos < line.size()) {
        const std::size_t start = pos;
        while (pos < line.size() && kindAt(pos) == CharKind::Text)
            ++pos;
        fields.push_back(line.substr(start, pos - start));
        while (pos < line.size() && kindAt(pos) == CharKind::Blank)
            ++pos;
        // At most one separator is taken after a field, so "1;;2" gives "1", an empty field and
        // "2".
        if (pos < line.size() && kindAt(pos) == CharKind::Separator) {
            ++pos;
            while (pos < line.size() && kindAt(pos) == CharKind::Blank)
                ++pos;
        }
    }
    while (!fields.empty() && fields.back().empty())
        fields.pop_back();
}

} // namespace viscofit::batch

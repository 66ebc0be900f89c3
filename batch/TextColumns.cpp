// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/TextColumns.h"

#include <algorithm>

namespace viscofit::batch {

// Pads and simplifies short UTF-8 texts for columns of figures. Padded skips continuation bytes
// (10xxxxxx) when it counts, so "η", two bytes long, is one character and gets three blanks at
// width 4.
std::string Padded(std::string text, std::size_t width) {
    const auto characters = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    // The comparison comes first because the unsigned difference would wrap round for a text wider
    // than its column.
    return text + std::string(width > characters ? width - characters : 1, ' ');
}

std::string PlainText(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> Plain[] = {
        {"τ", "tau"}, {"η", "eta"}, {"λ", "lambda"}, {"·", "."}};
    std::string plain;
    while (!text.empty()) {
        const auto* match = std::find_if(std::begin(Plain), std::end(Plain),
                                         [&](const auto& entry) { return text.starts_with(entry.first); });
        if (match != std::end(Plain)) {
            plain += match->second;
            text.remove_prefix(match->first.size());
        } else {
            // Copying single bytes is enough: a symbol's lead byte never occurs inside another
            // UTF-8 character.
            plain += text.front();
            text.remove_prefix(1);
        }
    }
    return plain;
}

std::string PlainLabel(std::string_view name, std::string_view unit) {
    return PlainText(name) + (unit.empty() ? "" : " (" + PlainText(unit) + ")");
}

} // namespace viscofit::batch

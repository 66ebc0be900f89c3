// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/TextColumns.h"

#include <algorithm>

namespace viscofit::batch {

std::string Padded(std::string text, std::size_t width) {
    const auto characters = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    return text + std::string(width > characters ? width - characters : 1, ' ');
}

} // namespace viscofit::batch

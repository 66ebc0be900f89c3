// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace viscofit::ui {

// Whether the text of the Save File Name field is no name to write a report under, being one
// that a user could neither see nor type again: a control character (a line break, a tab, ESC),
// a line or paragraph separator, bytes that are not UTF-8, or U+FFFD, which is what the field
// holds of pasted bytes that were not text.
bool IsMalformedSaveFileName(std::string_view name);

} // namespace viscofit::ui

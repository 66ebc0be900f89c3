// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Columns of the blocks of figures that people read; their numbers are engine::FigureText.

#include <cstddef>
#include <string>

namespace viscofit::batch {

// text and blanks up to width characters (at least one blank), counted in characters, not bytes.
std::string Padded(std::string text, std::size_t width);

} // namespace viscofit::batch

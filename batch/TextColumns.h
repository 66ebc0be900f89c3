// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Columns of the blocks of figures that people read; their numbers are engine::FigureText.

#include <cstddef>
#include <string>
#include <string_view>

namespace viscofit::batch {

// text and blanks up to width characters (at least one blank), counted in characters, not bytes.
std::string Padded(std::string text, std::size_t width);

// A name or unit of a model's parameter in plain ASCII, for outputs that must read the same in
// either encoding: τ as tau, η as eta, λ as lambda, · as '.'.
std::string PlainText(std::string_view text);
// "NAME" or "NAME (UNIT)" in plain ASCII.
std::string PlainLabel(std::string_view name, std::string_view unit);

} // namespace viscofit::batch

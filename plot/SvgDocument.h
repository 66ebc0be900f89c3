// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SVG writer: a figure, or a sheet of them, as a self-contained SVG document that draws
// exactly what the value holds. Coordinates are written to a hundredth of a pixel with '.',
// texts escaped for XML; the same value always gives the same bytes.

#include "plot/Figure.h"
#include "plot/FigureSheet.h"

#include <string>

namespace viscofit::plot {

std::string SvgDocument(const Figure& figure);
std::string SvgDocument(const FigureSheet& sheet);

} // namespace viscofit::plot

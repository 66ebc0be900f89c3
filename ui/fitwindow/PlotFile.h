// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plot/FigureSheet.h"

#include <QString>

#include <optional>

namespace viscofit::ui {

enum class PlotFormat { Svg, Png };

// The format a file's extension names (".svg", ".png", in any case); none for other names.
std::optional<PlotFormat> PlotFormatOf(const QString& path);

// Writes the sheet as an SVG document, or painted at twice its size as a PNG picture. The file
// appears whole or not at all, replacing one of the same name. Returns the reason when the file
// cannot be written, nothing when it has been.
std::optional<QString> WritePlotFile(const plot::FigureSheet& sheet, const QString& path, PlotFormat format);

} // namespace viscofit::ui

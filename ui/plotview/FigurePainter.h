// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The painter of figures: draws a plot's figure, or a sheet of them, with QPainter as the SVG
// writer's document draws it, in the figure's pixels; the painter's transformation places and
// scales it. Everything is drawn as lines, paths and text, sharp at any scale.

#include "plot/Figure.h"
#include "plot/FigureSheet.h"

#include <QFont>

#include <string_view>

class QPainter;

namespace viscofit::ui {

// The texts are drawn in font's family, at the sizes the figure gives.
void PaintFigure(QPainter& painter, const plot::Figure& figure, const QFont& font);
void PaintSheet(QPainter& painter, const plot::FigureSheet& sheet, const QFont& font);

// The font of a figure's families as CSS lists them ("DejaVu Sans, Arial, sans-serif").
QFont FigureFont(std::string_view families);

} // namespace viscofit::ui

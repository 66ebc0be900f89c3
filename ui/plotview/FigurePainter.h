// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The painter of figures: draws a plot's figure, or a sheet of them, with QPainter as the SVG
// writer's document draws it, in the figure's pixels and the fonts it names; the painter's
// transformation places and scales it. Everything is drawn as lines, paths and text, sharp at
// any scale.

#include "plot/Figure.h"
#include "plot/FigureSheet.h"

class QPainter;

namespace viscofit::ui {

void PaintFigure(QPainter& painter, const plot::Figure& figure);
void PaintSheet(QPainter& painter, const plot::FigureSheet& sheet);

} // namespace viscofit::ui

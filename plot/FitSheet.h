// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plots of a fit as a window shows them: the fit's plot over the plot of its differences,
// at one width, so that a shear rate lies at the same x in both; where asked, a table of the
// fit's figures beside them.

#include "plot/FigureSheet.h"
#include "plot/FitPlot.h"
#include "plot/ResidualPlot.h"

namespace viscofit::plot {

// The size of the two plots one over the other at their own sizes.
inline constexpr FigureSize StackedPlotsSize{PlotWidth, PlotHeight + ResidualPlotHeight};

// The fit's plot over that of the differences, sharing the size; their frames share what the
// texts leave of the height as at their own sizes.
FigureSheet StackedFitPlots(const PlotInput& plot, const ResidualInput& residuals, FigureSize size,
                            const FigureOptions& options);

// The table to the right of what the sheet holds, at its top; the sheet grows to hold it.
void PlaceTableBeside(FigureSheet& sheet, TextTable table);

} // namespace viscofit::plot

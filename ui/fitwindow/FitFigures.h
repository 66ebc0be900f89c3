// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The figures of a fit as the fit window shows and copies them: those of viscofit-batch
// --stats, in the same digits and with the same decimal separator, except the coefficients'
// estimates, which are the report's texts.

#include "engine/SecondOrderResult.h"

#include <array>
#include <string>
#include <vector>

namespace viscofit::ui {

struct FigureRow {
    std::string label;
    std::string value;
};

inline constexpr std::size_t CoefficientColumnCount = 6;
inline constexpr std::array<const char*, CoefficientColumnCount> CoefficientColumns = {
    "", "estimate", "std. error", "t", "95 % lower", "95 % upper"};

struct FitFigures {
    std::vector<FigureRow> summary;
    // One row per coefficient, in the report's order, under CoefficientColumns; "-" where the
    // data leave a figure undefined.
    std::array<std::array<std::string, CoefficientColumnCount>, engine::CoefficientCount> coefficients;
};

FitFigures FiguresOf(const engine::SecondOrderFit& fit, char decimalSeparator);

// "A0<tab>estimate" lines, one per coefficient, for a spreadsheet or a material dialog.
std::string CoefficientLines(const FitFigures& figures);
// The summary and the coefficients' table as tab-separated lines.
std::string FiguresText(const FitFigures& figures);

} // namespace viscofit::ui

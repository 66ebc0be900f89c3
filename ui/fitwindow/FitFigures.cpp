// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitwindow/FitFigures.h"

#include "engine/FigureText.h"
#include "report/NumberConversions.h"

namespace viscofit::ui {

using namespace viscofit::engine;

// Turns a fit into texts once and joins those texts for copying. FiguresOf formats the numbers
// with the given separator into a summary and a table of coefficients; CoefficientLines and
// FiguresText only put tabs and line ends between the stored texts, so a copy cannot differ in its
// digits from the FitFigures it was made from.
FitFigures FiguresOf(const SecondOrderFit& fit, char separator) {
    const auto figure = [=](long double value) { return FigureText(value, separator); };
    const auto figureOrDash = [=](std::optional<long double> value) {
        return FigureTextOrDash(value, separator);
    };
    const fit::GoodnessOfFit& q = fit.result.quality;
    FitFigures figures;
    figures.summary = {
        {"measurements", std::to_string(q.fittedRows)},
        {"degrees of freedom", std::to_string(q.degreesOfFreedom)},
        {"R²", figureOrDash(q.rSquared)},
        {"adjusted R²", figureOrDash(q.adjustedRSquared)},
        {"residual standard error of ln η", figure(q.residualStandardError)},
        {"RMS difference %", figure(q.rmsDifferencePercent)},
        {"largest |difference %|", figure(q.maxAbsDifferencePercent)},
        {"row of the largest", std::to_string(q.maxDifferenceRow)},
        {"t quantile of the 95 % intervals", figure(q.tQuantile)},
        {"condition number", figureOrDash(fit.conditionNumber)},
    };
    // The cells are matched to CoefficientColumns by position alone, so both must keep the same
    // order.
    for (std::size_t k = 0; k < CoefficientCount; ++k) {
        const fit::ParameterEstimate& c = fit.result.parameters[k];
        figures.coefficients[k] = {c.name,
                                   report::FormatGeneral(static_cast<double>(c.estimate), separator),
                                   figureOrDash(c.standardError),
                                   figureOrDash(fit::TValue(c)),
                                   figureOrDash(c.lower),
                                   figureOrDash(c.upper)};
    }
    return figures;
}

// Takes only cells 0 and 1 of each row, the name and the estimate.
std::string CoefficientLines(const FitFigures& figures) {
    std::string text;
    for (const auto& row : figures.coefficients)
        text += row[0] + '\t' + row[1] + '\n';
    return text;
}

std::string FiguresText(const FitFigures& figures) {
    std::string text;
    for (const FigureRow& row : figures.summary)
        text += row.label + '\t' + row.value + '\n';
    text += '\n';
    const auto line = [&](const auto& cells) {
        // A tab follows each cell but the last, which gets the line end: six cells give five tabs.
        for (std::size_t i = 0; i < cells.size(); ++i)
            text += std::string(cells[i]) + (i + 1 < cells.size() ? '\t' : '\n');
    };
    // The first heading is empty, so this line starts with a tab and the other headings stand over
    // their columns.
    line(CoefficientColumns);
    for (const auto& row : figures.coefficients)
        line(row);
    return text;
}

} // namespace viscofit::ui

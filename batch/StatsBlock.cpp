// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/StatsBlock.h"

#include "batch/TextColumns.h"
#include "engine/FigureText.h"

#include <optional>

namespace viscofit::batch {

using namespace viscofit::base;
using namespace viscofit::engine;

std::string StatsBlock(const std::string& label, const FitQuality& q, char decimalSeparator) {
    const auto shortText = [=](long double value) { return FigureText(value, decimalSeparator); };
    const auto shortOrDash = [=](std::optional<long double> value) {
        return FigureTextOrDash(value, decimalSeparator);
    };
    std::string block = label + ": " + std::to_string(q.rows) + " measurements, " +
                        std::to_string(q.degreesOfFreedom) + " degrees of freedom\n";
    block += "  R² " + (q.rSquared ? shortText(*q.rSquared) : "not defined (every viscosity the same)") +
             (q.adjustedRSquared ? ", adjusted " + shortText(*q.adjustedRSquared) : "") + "\n";
    block += "  residual standard error of ln η " + shortText(q.residualStandardError) + "\n";
    block += "  difference %: RMS " + shortText(q.rmsDifferencePercent) + ", largest " +
             shortText(q.maxAbsDifferencePercent) + " (row " + std::to_string(q.maxDifferenceRow) + ")\n";
    block += "  " + Padded("", 4) + Padded("estimate", 16) + Padded("std. error", 14) + Padded("t", 12) +
             "95 % interval (t " + shortText(q.tQuantile) + ")\n";
    for (std::size_t k = 0; k < CoefficientCount; ++k) {
        const CoefficientFigures& c = q.coefficients[k];
        const std::string interval =
            c.lower ? shortText(*c.lower) + " … " + shortText(*c.upper) : std::string("-");
        block += "  " + Padded(CoefficientNames[k], 4) + Padded(shortText(c.estimate), 16) +
                 Padded(shortOrDash(c.standardError), 14) + Padded(shortOrDash(c.tValue), 12) + interval +
                 "\n";
    }
    if (!q.coefficients[0].standardError)
        block += "  the normal equations are singular to working precision: no standard errors\n";
    else if (!q.coefficients[0].tValue)
        block += "  every residual is 0: the standard errors are 0 and there are no t values\n";
    block +=
        "  condition number of the centred normal matrix (1-norm) " + shortOrDash(q.conditionNumber) + "\n";
    return block;
}

} // namespace viscofit::batch

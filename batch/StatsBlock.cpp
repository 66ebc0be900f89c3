// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/StatsBlock.h"

#include "batch/TextColumns.h"
#include "engine/FigureText.h"

#include <optional>

namespace viscofit::batch {

using namespace viscofit::base;
using namespace viscofit::engine;

// Builds the block line by line from figures the fit already holds; only the t values are worked
// out on the way, by fit::TValue. A figure that may be absent becomes words, a dash or nothing, so
// the other lines keep their form. The first parameter stands for the rest when the remark on
// missing errors or t values is chosen.
std::string StatsBlock(const std::string& label, const SecondOrderFit& fit, char decimalSeparator) {
    const auto shortText = [=](long double value) { return FigureText(value, decimalSeparator); };
    const auto shortOrDash = [=](std::optional<long double> value) {
        return FigureTextOrDash(value, decimalSeparator);
    };
    const fit::GoodnessOfFit& q = fit.result.quality;
    std::string block = label + ": " + std::to_string(q.fittedRows) + " measurements, " +
                        std::to_string(q.degreesOfFreedom) + " degrees of freedom\n";
    // The two R² figures are tested separately: without the first its reason is printed, without
    // the second the ", adjusted" part drops out.
    block += "  R² " + (q.rSquared ? shortText(*q.rSquared) : "not defined (every viscosity the same)") +
             (q.adjustedRSquared ? ", adjusted " + shortText(*q.adjustedRSquared) : "") + "\n";
    block += "  residual standard error of ln η " + shortText(q.residualStandardError) + "\n";
    block += "  difference %: RMS " + shortText(q.rmsDifferencePercent) + ", largest " +
             shortText(q.maxAbsDifferencePercent) + " (row " + std::to_string(q.maxDifferenceRow) + ")\n";
    // These widths, 4, 16, 14 and 12, are repeated in the rows below; a change must be made in
    // both places.
    block += "  " + Padded("", 4) + Padded("estimate", 16) + Padded("std. error", 14) + Padded("t", 12) +
             "95 % interval (t " + shortText(q.tQuantile) + ")\n";
    const fit::ParameterEstimate& intercept = fit.result.parameters.front();
    for (const fit::ParameterEstimate& c : fit.result.parameters) {
        // The upper bound is read on the strength of the lower one, so the two must be set
        // together.
        const std::string interval =
            c.lower ? shortText(*c.lower) + " … " + shortText(*c.upper) : std::string("-");
        block += "  " + Padded(c.name, 4) + Padded(shortText(c.estimate), 16) +
                 Padded(shortOrDash(c.standardError), 14) + Padded(shortOrDash(fit::TValue(c)), 12) +
                 interval + "\n";
    }
    // The order of the tests matters: the second remark speaks of standard errors of 0, which
    // makes sense only once they are known to exist.
    if (!intercept.standardError)
        block += "  the normal equations are singular to working precision: no standard errors\n";
    else if (!fit::TValue(intercept))
        block += "  every residual is 0: the standard errors are 0 and there are no t values\n";
    block +=
        "  condition number of the centred normal matrix (1-norm) " + shortOrDash(fit.conditionNumber) + "\n";
    return block;
}

} // namespace viscofit::batch

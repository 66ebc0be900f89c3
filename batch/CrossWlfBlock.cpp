// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/CrossWlfBlock.h"

#include "batch/TextColumns.h"
#include "engine/FigureText.h"

namespace viscofit::batch {

// Builds the text block of one Cross-WLF fit: the model's formula, the counts, a table of
// parameters and the figures of the fit. Every number goes through the local lambdas, so all of
// them use the given decimal separator. The block begins and ends with an empty line, which sets
// it apart from the text around it.
std::string CrossWlfBlock(const fit::FitResult& fit, std::optional<long double> secondOrderAicc,
                          char decimalSeparator) {
    const auto number = [=](long double value) { return engine::FigureText(value, decimalSeparator); };
    const auto optionalNumber = [&](std::optional<long double> value) {
        return value ? number(*value) : std::string("not defined");
    };
    // In the table a missing value is a dash, which keeps the columns narrow; in the lines below
    // it is spelled out by optionalNumber.
    const auto orDash = [=](std::optional<long double> value) {
        return engine::FigureTextOrDash(value, decimalSeparator);
    };
    const fit::GoodnessOfFit& q = fit.quality;
    std::string block = "\nCross-WLF model: eta = eta0 / (1 + (eta0 gamma / tau*)^(1 - n)),\n"
                        "  eta0 = D1 exp(-A1 (T - D2) / (A2 + T - D2)), T in K, fitted to ln(eta)\n"
                        "  no pressure in the data: D3 = 0, so T* = D2 and A2 = A2~\n";
    block += "  " + std::to_string(q.fittedRows) + " measurements, " + std::to_string(q.degreesOfFreedom) +
             " degrees of freedom\n";
    block += "  " + Padded("", 12) + Padded("estimate", 16) + Padded("std. error", 14) + "95 % interval (t " +
             number(q.tQuantile) + ")\n";
    for (const fit::ParameterEstimate& p : fit.parameters) {
        block += "  " + Padded(PlainLabel(p.name, p.unit), 12);
        // A given parameter was not estimated, so it shows neither standard error nor interval.
        if (p.fitted)
            block += Padded(number(p.estimate), 16) + Padded(orDash(p.standardError), 14) + orDash(p.lower) +
                     " ... " + orDash(p.upper) + "\n";
        else
            block += number(p.estimate) + " (given)\n";
    }
    block += "  R2 of ln(eta) " + optionalNumber(q.rSquared) + ", residual standard error " +
             number(q.residualStandardError) + "\n";
    block += "  difference %: RMS " + number(q.rmsDifferencePercent) + ", largest " +
             number(q.maxAbsDifferencePercent) + " (row " + std::to_string(q.maxDifferenceRow) + ")\n";
    block += "  AICc " + optionalNumber(q.aicc);
    // AICc only ranks models against each other, so the remark on the lower one appears only when
    // there is a second figure.
    if (secondOrderAicc)
        block += ", second-order model " + number(*secondOrderAicc) + " (the lower fits better)";
    return block + "\n";
}

} // namespace viscofit::batch

// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/CrossWlfBlock.h"

#include "batch/TextColumns.h"
#include "engine/FigureText.h"

namespace viscofit::batch {

using namespace viscofit::crosswlf;

namespace {

const char* ParameterLabel(Parameter parameter) {
    switch (parameter) {
    case Parameter::N:
        return "n";
    case Parameter::TauStar:
        return "tau* (Pa)";
    case Parameter::D1:
        return "D1 (Pa.s)";
    case Parameter::A1:
        return "A1";
    case Parameter::A2:
        break;
    }
    return "A2 (K)";
}

} // namespace

std::string CrossWlfBlock(const CrossWlfFit& fit, std::optional<long double> secondOrderAicc,
                          char decimalSeparator) {
    const auto number = [=](long double value) { return engine::FigureText(value, decimalSeparator); };
    const auto optionalNumber = [&](std::optional<long double> value) {
        return value ? number(*value) : std::string("not defined");
    };
    std::string block = "\nCross-WLF model: eta = eta0 / (1 + (eta0 gamma / tau*)^(1 - n)),\n"
                        "  eta0 = D1 exp(-A1 (T - D2) / (A2 + T - D2)), T in K, fitted to ln(eta)\n"
                        "  no pressure in the data: D3 = 0, so T* = D2 and A2 = A2~\n";
    block += "  " + std::to_string(fit.rows) + " measurements, " + std::to_string(fit.degreesOfFreedom) +
             " degrees of freedom\n";
    block += "  " + Padded("", 12) + Padded("estimate", 16) + Padded("std. error", 14) + "95 % interval (t " +
             number(fit.tQuantile) + ")\n";
    for (const ParameterFigures& figures : fit.fitted) {
        block += "  " + Padded(ParameterLabel(figures.parameter), 12) + Padded(number(figures.estimate), 16) +
                 Padded(number(figures.standardError), 14) + number(figures.lower) + " ... " +
                 number(figures.upper) + "\n";
        if (figures.parameter == Parameter::D1)
            block += "  " + Padded("D2 (K)", 12) + number(fit.parameters.d2) + " (given)\n";
    }
    if (!fit.a2Fitted)
        block += "  " + Padded("A2 (K)", 12) + number(fit.parameters.a2) + " (given)\n";
    block += "  R2 of ln(eta) " + optionalNumber(fit.rSquared) + ", residual standard error " +
             number(fit.residualStandardError) + "\n";
    block += "  difference %: RMS " + number(fit.rmsDifferencePercent) + ", largest " +
             number(fit.maxAbsDifferencePercent) + " (row " + std::to_string(fit.maxDifferenceRow) + ")\n";
    block += "  AICc " + optionalNumber(fit.aicc);
    if (secondOrderAicc)
        block += ", second-order model " + number(*secondOrderAicc) + " (the lower fits better)";
    return block + "\n";
}

} // namespace viscofit::batch

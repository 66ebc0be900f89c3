// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/SummaryTable.h"

#include "batch/ShownName.h"
#include "engine/SecondOrderResult.h"
#include "report/NumberConversions.h"

#include <optional>

namespace viscofit::batch {

using namespace viscofit::base;
using namespace viscofit::report;
using namespace viscofit::engine;

namespace {

// Writes the header, the line of a fit and the line of a failure, which must agree on their
// columns. This constant counts the columns after the status: n, the estimates, five figures of
// quality and the standard errors. A new figure therefore has to go into the header, the fit line
// and this count together, at the same position in the first two.
constexpr std::size_t FigureColumns = 1 + CoefficientCount + 5 + CoefficientCount;

// An absent value gives an empty cell; the caller has already written its tab, so later cells stay
// in their columns.
std::string Number(std::optional<long double> value, char decimalSeparator) {
    return value ? FormatGeneral(static_cast<double>(*value), decimalSeparator) : "";
}

} // namespace

std::string SummaryHeader() {
    std::string header = "input\tstatus\tn";
    for (const char* name : CoefficientNames)
        header += std::string("\t") + name;
    header += "\tR2\tadjusted R2\tresidual standard error\tRMS difference %\tmax |difference %|";
    for (const char* name : CoefficientNames)
        header += std::string("\tstandard error ") + name;
    return header + "\n";
}

std::string SummaryLine(const std::string& input, const fit::FitResult& fit, char decimalSeparator) {
    const fit::GoodnessOfFit& quality = fit.quality;
    std::string line = ShownName(input) + "\tok\t" + std::to_string(quality.fittedRows);
    for (const fit::ParameterEstimate& coefficient : fit.parameters)
        line += "\t" + FormatGeneral(static_cast<double>(coefficient.estimate), decimalSeparator);
    // The figures that are always present are wrapped in optional to give the list one element
    // type. Their order is that of the header.
    for (const std::optional<long double> figure :
         {quality.rSquared, quality.adjustedRSquared, std::optional(quality.residualStandardError),
          std::optional(quality.rmsDifferencePercent), std::optional(quality.maxAbsDifferencePercent)})
        line += "\t" + Number(figure, decimalSeparator);
    for (const fit::ParameterEstimate& coefficient : fit.parameters)
        line += "\t" + Number(coefficient.standardError, decimalSeparator);
    return line + "\n";
}

std::string FailedSummaryLine(const std::string& input, const std::string& message) {
    // The message fills the status cell, and each tab after it opens one empty figure cell.
    return ShownName(input) + "\t" + ShownName(message) + std::string(FigureColumns, '\t') + "\n";
}

} // namespace viscofit::batch

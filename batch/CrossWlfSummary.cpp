// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/CrossWlfSummary.h"

#include "batch/SummaryTable.h"
#include "report/NumberConversions.h"

#include <array>

namespace viscofit::batch {

using namespace viscofit::crosswlf;
using namespace viscofit::report;

namespace {

constexpr std::array<Parameter, 5> Fitted = {Parameter::N, Parameter::TauStar, Parameter::D1, Parameter::A1,
                                             Parameter::A2};
constexpr const char* Names[] = {"Cross-WLF n",
                                 "Cross-WLF tau* (Pa)",
                                 "Cross-WLF D1 (Pa.s)",
                                 "Cross-WLF D2 (K)",
                                 "Cross-WLF A1",
                                 "Cross-WLF A2 (K)",
                                 "Cross-WLF R2 of ln eta",
                                 "Cross-WLF residual standard error",
                                 "Cross-WLF RMS difference %",
                                 "Cross-WLF max |difference %|",
                                 "Cross-WLF AICc",
                                 "second-order AICc",
                                 "Cross-WLF standard error n",
                                 "Cross-WLF standard error tau*",
                                 "Cross-WLF standard error D1",
                                 "Cross-WLF standard error A1",
                                 "Cross-WLF standard error A2"};

std::string Field(std::optional<long double> value, char decimalSeparator) {
    return "\t" + (value ? FormatGeneral(static_cast<double>(*value), decimalSeparator) : std::string());
}

std::optional<long double> StandardError(const CrossWlfFit& fit, Parameter parameter) {
    for (const ParameterFigures& figures : fit.fitted)
        if (figures.parameter == parameter)
            return figures.standardError;
    return std::nullopt;
}

} // namespace

std::string CrossWlfSummaryHeader() {
    std::string header;
    for (const char* name : Names)
        header += std::string("\t") + name;
    return header;
}

std::string CrossWlfSummaryFields(const CrossWlfFit* fit, std::optional<long double> secondOrderAicc,
                                  char decimalSeparator) {
    if (!fit)
        return std::string(std::size(Names), '\t');
    const CrossWlfParameters& p = fit->parameters;
    std::string fields;
    for (const std::optional<long double> value :
         {std::optional(p.n), std::optional(p.tauStar), std::optional(p.d1), std::optional(p.d2),
          std::optional(p.a1), std::optional(p.a2), fit->rSquared, std::optional(fit->residualStandardError),
          std::optional(fit->rmsDifferencePercent), std::optional(fit->maxAbsDifferencePercent), fit->aicc,
          secondOrderAicc})
        fields += Field(value, decimalSeparator);
    for (const Parameter parameter : Fitted)
        fields += Field(StandardError(*fit, parameter), decimalSeparator);
    return fields;
}

std::string WithSummaryFields(std::string line, const std::string& fields) {
    const std::size_t end = line.empty() || line.back() != '\n' ? line.size() : line.size() - 1;
    return line.insert(end, fields);
}

std::string SummaryHeaderFor(ModelChoice model) {
    return model == ModelChoice::SecondOrder ? SummaryHeader()
                                             : WithSummaryFields(SummaryHeader(), CrossWlfSummaryHeader());
}

std::string FailedSummaryLineFor(const std::string& input, const std::string& message, ModelChoice model) {
    std::string line = FailedSummaryLine(input, message);
    return model == ModelChoice::SecondOrder
               ? line
               : WithSummaryFields(std::move(line), CrossWlfSummaryFields(nullptr, std::nullopt, '.'));
}

} // namespace viscofit::batch

// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/CrossWlfSummary.h"

#include "batch/SummaryTable.h"
#include "batch/TextColumns.h"
#include "models/CrossWlf.h"
#include "report/NumberConversions.h"

#include <vector>

namespace viscofit::batch {

using namespace viscofit::report;

namespace {

// After the parameters' values, before their standard errors.
constexpr const char* FigureNames[] = {"R2 of ln eta", "residual standard error", "RMS difference %",
                                       "max |difference %|", "AICc"};

// Every parameter of the model has its value; all but the given ones have a standard error.
std::vector<std::string> ColumnNames() {
    // The order here is the order in which CrossWlfSummaryFields writes its values, and its count
    // sets the number of empty fields for a missing fit. A column added or moved here must be
    // changed there too.
    const fit::Model& model = models::CrossWlfModel();
    std::vector<std::string> names;
    for (const fit::ParameterDefinition& definition : model.Parameters())
        names.push_back(model.Name() + " " + PlainLabel(definition.name, definition.unit));
    for (const char* figure : FigureNames)
        names.push_back(model.Name() + " " + figure);
    names.push_back("second-order AICc");
    for (const fit::ParameterDefinition& definition : model.Parameters())
        if (!definition.given)
            names.push_back(model.Name() + " standard error " + PlainText(definition.name));
    return names;
}

std::string Field(std::optional<long double> value, char decimalSeparator) {
    // The tab is written even without a value, so an undefined figure leaves an empty field and
    // later ones stay under their names.
    return "\t" + (value ? FormatGeneral(static_cast<double>(*value), decimalSeparator) : std::string());
}

} // namespace

std::string CrossWlfSummaryHeader() {
    std::string header;
    for (const std::string& name : ColumnNames())
        header += "\t" + name;
    return header;
}

std::string CrossWlfSummaryFields(const fit::FitResult* fit, std::optional<long double> secondOrderAicc,
                                  char decimalSeparator) {
    // One tab for each column name gives as many empty fields, so the line is as wide as the
    // header.
    if (!fit)
        return std::string(ColumnNames().size(), '\t');
    const fit::GoodnessOfFit& q = fit->quality;
    std::string fields;
    for (const fit::ParameterEstimate& p : fit->parameters)
        fields += Field(p.estimate, decimalSeparator);
    // The first five follow FigureNames, then comes the second-order AICc. Plain figures are
    // wrapped in std::optional because the elements of a braced list in a range-for must all have
    // one type.
    for (const std::optional<long double> value :
         {q.rSquared, std::optional(q.residualStandardError), std::optional(q.rmsDifferencePercent),
          std::optional(q.maxAbsDifferencePercent), q.aicc, secondOrderAicc})
        fields += Field(value, decimalSeparator);
    const auto definitions = models::CrossWlfModel().Parameters();
    // Definitions and estimates are paired by index, so the fit must hold the model's parameters
    // in the model's own order.
    for (std::size_t j = 0; j < definitions.size(); ++j)
        if (!definitions[j].given)
            fields += Field(fit->parameters[j].standardError, decimalSeparator);
    return fields;
}

std::string WithSummaryFields(std::string line, const std::string& fields) {
    // "a\n" with the fields "\tb" becomes "a\tb\n"; a line without a line end has them appended.
    // The test for an empty line comes first because back() needs a character.
    const std::size_t end = line.empty() || line.back() != '\n' ? line.size() : line.size() - 1;
    return line.insert(end, fields);
}

std::string SummaryHeaderFor(ModelChoice model) {
    // The second-order model alone keeps the plain table, without Cross-WLF columns.
    return model == ModelChoice::SecondOrder ? SummaryHeader()
                                             : WithSummaryFields(SummaryHeader(), CrossWlfSummaryHeader());
}

std::string FailedSummaryLineFor(const std::string& input, const std::string& message, ModelChoice model) {
    std::string line = FailedSummaryLine(input, message);
    // No number is written for a missing fit, so the separator passed here has no effect.
    return model == ModelChoice::SecondOrder
               ? line
               : WithSummaryFields(std::move(line), CrossWlfSummaryFields(nullptr, std::nullopt, '.'));
}

} // namespace viscofit::batch

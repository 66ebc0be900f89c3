// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/FitFailures.h"

#include <string>
#include <vector>

namespace viscofit::models {

namespace {

// Builds the failure of a fit from its kind and the numbers behind it. Most messages end in
// advice, which is gathered as a list of clauses and joined into one sentence at the end. The
// clause about fixing parameters depends on the model and on what is already fixed, so it drops
// out when nothing is left to fix. Failures made by this helper name no parameter; those about a
// bound carry the parameter's index.
FitFailure Failure(FailureKind kind, std::string message) {
    return FitFailure{kind, std::nullopt, std::move(message)};
}

// The fitted parameters that have a usual value to be held at.
std::vector<std::string> FreeWithUsualValue(const fit::Model& model, fit::FixedValues fixed) {
    std::vector<std::string> names;
    // The index runs over fixed and the model's parameters together, so both must have the same
    // order and fixed must not be longer.
    for (std::size_t j = 0; j < fixed.size(); ++j)
        if (!fixed[j] && model.Parameters()[j].usual)
            names.emplace_back(model.Parameters()[j].name);
    return names;
}

std::string Joined(const std::vector<std::string>& names, const char* last) {
    std::string text;
    // The last separator replaces the comma: with " and ", two names give "a and b" and three give
    // "a, b and c". A single name stays as it is.
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? last : ", ") + names[i];
    return text;
}

// "Fix A2, give another D2, or check …": the clauses joined, the first capitalised.
std::string Advice(std::vector<std::string> clauses) {
    std::string text;
    for (std::size_t i = 0; i < clauses.size(); ++i)
        text += (i == 0 ? "" : i + 1 == clauses.size() ? ", or " : ", ") + clauses[i];
    // Only an ASCII letter is raised, so a clause that begins with a multi-byte character such as
    // τ keeps its bytes intact.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text + ".";
}

std::vector<std::string> FixClauses(const fit::Model& model, fit::FixedValues fixed) {
    const std::vector<std::string> names = FreeWithUsualValue(model, fixed);
    // An empty list, not an empty clause, keeps a stray comma out of the joined advice.
    if (names.empty())
        return {};
    return {"fix " + Joined(names, " and ")};
}

} // namespace

FitFailure InvalidMeasurementFailure(const fit::Model& model, fit::InvalidRow invalid) {
    const std::string row = "Row " + std::to_string(invalid.row) + ": ";
    // The weight is looked at first, so a row reported for its weight says nothing about its other
    // values.
    if (invalid.weight)
        return Failure(FailureKind::InvalidMeasurement, row + "a weight must be a positive number.");
    return Failure(FailureKind::InvalidMeasurement,
                   row + model.Name() +
                       " needs a positive viscosity and shear rate and a temperature above absolute zero.");
}

FitFailure TooFewMeasurementsFailure(const fit::Model& model, std::size_t rows,
                                     std::size_t fittedParameters) {
    // One measurement more than there are parameters leaves a degree of freedom for the scatter:
    // five fitted parameters need six measurements.
    return Failure(FailureKind::TooFewMeasurements,
                   model.Name() + " fits " + std::to_string(fittedParameters) +
                       " parameters and needs at least " + std::to_string(fittedParameters + 1) +
                       " measurements; these data have " + std::to_string(rows) + ". Add measurements.");
}

FitFailure TooFewTemperaturesFailure(const fit::Model& model, fit::FixedValues fixed,
                                     std::size_t temperatures) {
    const std::vector<std::string> free = FreeWithUsualValue(model, fixed);
    // Measuring comes first here because it answers the failure directly; fixing a parameter
    // follows as the alternative.
    std::vector<std::string> clauses = {"measure at more temperatures"};
    for (std::string& clause : FixClauses(model, fixed))
        clauses.push_back(std::move(clause));
    // The number of temperatures needed is asked of the model for these fixed values, so it has to
    // be the same fixed that the fit used.
    return Failure(FailureKind::TooFewTemperatures,
                   model.Name() + " needs measurements at " + std::to_string(model.LeastTemperatures(fixed)) +
                       " or more temperatures" +
                       (free.empty() ? "" : " with " + Joined(free, " and ") + " free") +
                       " to tell the effect of temperature from that of shear; these data have " +
                       std::to_string(temperatures) + ". " + Advice(std::move(clauses)));
}

FitFailure OutsideBoundsFailure(std::size_t parameter, std::string message) {
    return FitFailure{FailureKind::OutsideBounds, parameter, std::move(message)};
}

FitFailure OnBoundFailure(fit::Runaway runaway) {
    return FitFailure{FailureKind::OnBound, runaway.parameter, std::move(runaway.message)};
}

FitFailure UndeterminedFailure(const fit::Model& model, fit::FixedValues fixed) {
    std::vector<std::string> clauses = FixClauses(model, fixed);
    // This clause is added unconditionally, so the advice is never empty even when no parameter
    // can be fixed.
    clauses.push_back("add measurements over a wider range of shear rates and temperatures");
    return Failure(FailureKind::Undetermined, "The data do not determine every " + model.Name() +
                                                  " parameter: some of them can change together without "
                                                  "changing the model. " +
                                                  Advice(std::move(clauses)));
}

FitFailure NotConvergedFailure(const fit::Model& model, fit::FixedValues fixed, std::size_t evaluations) {
    std::vector<std::string> clauses = FixClauses(model, fixed);
    // Given parameters are named whatever fixed holds, since another value for one of them can
    // change the course of the solve.
    for (std::size_t j = 0; j < fixed.size(); ++j)
        if (model.Parameters()[j].given)
            clauses.push_back("give another " + std::string(model.Parameters()[j].name));
    clauses.push_back("check the data for outliers");
    return Failure(FailureKind::NotConverged, "The " + model.Name() + " fit did not converge in " +
                                                  std::to_string(evaluations) + " evaluations. " +
                                                  Advice(std::move(clauses)));
}

} // namespace viscofit::models

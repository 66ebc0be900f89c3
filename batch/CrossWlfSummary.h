// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Cross-WLF columns of the --summary table, after the second-order ones, in SI units and
// with 15 significant digits like the other figures.

#include "batch/BatchOptions.h"
#include "fit/FitResult.h"

#include <optional>
#include <string>

namespace viscofit::batch {

// The names of the columns, each after a tab.
std::string CrossWlfSummaryHeader();

// The fields of a fit, each after a tab; empty fields without one. The second-order AICc is
// given when both models were fitted.
std::string CrossWlfSummaryFields(const fit::FitResult* fit, std::optional<long double> secondOrderAicc,
                                  char decimalSeparator);

// line, a header or a line of the table, with fields put before its line end.
std::string WithSummaryFields(std::string line, const std::string& fields);

// The table's header and the line of an input that failed, with the Cross-WLF columns when the
// model asks for them.
std::string SummaryHeaderFor(ModelChoice model);
std::string FailedSummaryLineFor(const std::string& input, const std::string& message, ModelChoice model);

} // namespace viscofit::batch

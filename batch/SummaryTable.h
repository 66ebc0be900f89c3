// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The --summary table: tab-separated, a header line, then one line per input. Numbers are
// written as the report writes its coefficients, 15 significant digits with the report's
// decimal separator, so a spreadsheet of the user's locale reads them as numbers. The input and
// the message are written as messages show names (batch/ShownName.h): a tab, a line end or
// another control byte in them would split a line or give a terminal that shows the table orders.

#include "fit/FitResult.h"

#include <string>

namespace viscofit::batch {

std::string SummaryHeader();

// The line of an input whose second-order fit ran through.
std::string SummaryLine(const std::string& input, const fit::FitResult& fit, char decimalSeparator);

// The line of an input that failed: its status is the message, and the figures are empty.
std::string FailedSummaryLine(const std::string& input, const std::string& message);

} // namespace viscofit::batch

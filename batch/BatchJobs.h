// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "batch/BatchOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace viscofit::batch {

inline constexpr std::string_view StandardStream = "-";

struct BatchJob {
    std::string input;      // "-" is standard input
    std::string reportName; // "" is standard output, as for the report writer
    std::string plotName;   // "" when no plot is drawn
};

// The input's name with its extension replaced by .txt; NAME.txt (in any case) becomes
// NAME.report.txt, so that a report never replaces its own input.
std::string DefaultReportName(std::string_view input);

// Pairs every input with the name of its report. Throws UsageError for no input, an empty
// input name, '-o' or '--plot=FILE' with more than one input, standard input read twice (as an
// input or as the list of inputs), a report or a plot that would replace an input, the list of
// inputs or another input's report or plot, or a plot of standard input whose report goes to
// standard output and that --plot=FILE does not name, or a summary file that is an input, the
// list of inputs, a report or a plot. A report name too long to be written fails only its input.
std::vector<BatchJob> PlanBatchJobs(const BatchOptions& options);

} // namespace viscofit::batch

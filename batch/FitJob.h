// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One input of viscofit-batch: read, fitted by the calculation command through a BatchWindow
// into a fit record of its own, reported by the report writer, and, when asked, plotted and
// summed up. Everything it would show is kept in its outcome for the caller to put out in
// input order.

#include "batch/BatchJobs.h"
#include "batch/CrossWlfJob.h"
#include "batch/OrderedWorkers.h"
#include "report/ReportFormat.h"

#include <iosfwd>
#include <optional>
#include <vector>

namespace viscofit::batch {

struct FitJobSettings {
    char decimalSeparator = '.';
    // The encoding of every report, when the options chose one.
    std::optional<report::ReportEncoding> encoding;
    // A report for standard output without a chosen encoding.
    report::ReportEncoding standardOutputEncoding = report::ReportEncoding::CodePage932;
    bool stats = false;
    bool summary = false;
    // A report for standard output is kept in the outcome instead of written out.
    bool keepStandardOutput = false;
    // --viscosity-unit's; else the one the input's column names give, else gf·s/cm².
    std::optional<ViscosityUnit> viscosityUnit;
    std::vector<RowRange> excludedRows;
    WeightsMeaning weights = WeightsMeaning::Relative;
    CrossWlfRequest crossWlf;
};

// Memory that runs out ends the job with the I/O message of ENOMEM, not the run.
JobOutcome RunFitJob(const BatchJob& job, const FitJobSettings& settings, std::istream& standardInput);
// The outcome of a job whose worker process ended before sending it; `ended` says how.
JobOutcome LostJobOutcome(const BatchJob& job, ModelChoice model, const std::string& ended);

} // namespace viscofit::batch

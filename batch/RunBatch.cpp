// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/RunBatch.h"

#include "base/FileNames.h"
#include "base/ProcessEnvironment.h"
#include "base/ProgramVersion.h"
#include "base/ReplacementFile.h"
#include "base/WriteAll.h"
#include "batch/BatchHelp.h"
#include "batch/BatchJobs.h"
#include "batch/BatchOptions.h"
#include "batch/CrossWlfSummary.h"
#include "batch/ExitCode.h"
#include "batch/FitJob.h"
#include "batch/InputList.h"
#include "batch/Interruption.h"
#include "batch/JobMessages.h"
#include "batch/OrderedWorkers.h"
#include "batch/ShownName.h"
#include "batch/SummaryTable.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <new>
#include <optional>
#include <ostream>

#include <unistd.h>

namespace viscofit::batch {

using namespace viscofit::base;
using namespace viscofit::report;

namespace {

// Appends the inputs named in the list of --files-from. False, after its message, when the list
// cannot be read.
bool ReadListedInputs(BatchOptions& options, std::istream& standardInput, std::ostream& err) {
    const std::string label = InputLabel(*options.filesFrom);
    std::ifstream file;
    std::istream* list = &standardInput;
    if (*options.filesFrom != StandardStream) {
        errno = 0;
        file.open(PathOf(*options.filesFrom), std::ios::binary);
        if (!file) {
            err << MessageLine(label, IoFailureText(errno));
            return false;
        }
        list = &file;
    }
    errno = 0;
    ReadInputList(*list, options.nullSeparatedList, options.inputs);
    if (list->bad()) {
        err << MessageLine(label, IoFailureText(errno));
        return false;
    }
    return true;
}

// The options and the jobs they plan, or the exit status of a run that ends here: help,
// version, bad usage or a list of inputs that cannot be read.
struct Plan {
    BatchOptions options;
    std::vector<BatchJob> jobs;
    std::optional<ExitCode> endsWith;
};

Plan PlanRun(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
             std::ostream& err) {
    Plan plan;
    try {
        plan.options = ParseBatchOptions(arguments);
        if (plan.options.help) {
            out << BatchHelpText();
            plan.endsWith = ExitCode::Success;
        } else if (plan.options.version) {
            out << ProgramName << ' ' << ProgramVersion << '\n';
            plan.endsWith = ExitCode::Success;
        } else if (plan.options.filesFrom && !ReadListedInputs(plan.options, in, err)) {
            plan.endsWith = ExitCode::IoFailure;
        } else {
            NoteInputsPlanned(plan.options.inputs.size());
            plan.jobs = PlanBatchJobs(plan.options);
            // The jobs hold the names now; a long list of inputs is kept once.
            plan.options.inputs = {};
        }
    } catch (const UsageError& error) {
        err << ProgramName << ": " << ShownName(error.what()) << "\nTry '" << ProgramName
            << " --help' for more information.\n";
        plan.endsWith = ExitCode::BadUsage;
    }
    return plan;
}

// Puts out each job's outcome in job order and collects the summary table and the worst status.
class OutcomeCollector {
public:
    OutcomeCollector(const std::vector<BatchJob>& jobs, ModelChoice model, std::ostream& err)
        : jobs_(jobs), model_(model), err_(err), summary_(SummaryHeaderFor(model)) {}

    // A worker keeps a report for standard output, which this process writes in its turn. Should
    // that write fail, the job ends as if its own write had failed: with the I/O message alone
    // and a failed summary line.
    void Put(std::size_t index, const JobOutcome& outcome) {
        auto status = static_cast<ExitCode>(outcome.status);
        if (const int error = WriteAll(STDOUT_FILENO, outcome.standardOutput); error != 0) {
            const std::string text = IoFailureText(error);
            err_ << MessageLine(ReportLabel(""), text);
            summary_ += FailedSummaryLineFor(jobs_[index].input, text, model_);
            status = ExitCode::IoFailure;
        } else {
            err_ << outcome.messages;
            summary_ += outcome.summaryLine;
        }
        worst_ = std::max(worst_, status);
    }

    const std::string& Summary() const { return summary_; }
    ExitCode Worst() const { return worst_; }
    void Fail(ExitCode status) { worst_ = std::max(worst_, status); }

private:
    const std::vector<BatchJob>& jobs_;
    ModelChoice model_;
    std::ostream& err_;
    std::string summary_;
    ExitCode worst_ = ExitCode::Success;
};

// Fits every job, in up to the chosen number of processes, and writes the summary table.
ExitCode RunJobs(const Plan& plan, const BatchEnvironment& environment, std::istream& in, std::ostream& out,
                 std::ostream& err) {
    const BatchOptions& options = plan.options;
    const std::vector<BatchJob>& jobs = plan.jobs;
    // A summary's name that cannot be written fails before any input is read. Its file is made
    // only at the end, so that a run ended by any means leaves no temporary file for it.
    if (options.summary && *options.summary != StandardStream) {
        ReplacementFile tried;
        if (const IoFailure failure = tried.Create(*options.summary)) {
            err << MessageLine(*options.summary, IoFailureText(failure));
            return ExitCode::IoFailure;
        }
    }
    // A file-size limit then fails the write with an I/O error instead of ending the program.
    FailWritesPastFileSizeLimit();

    const FitJobSettings settings{
        .decimalSeparator = options.decimalSeparator.value_or(environment.decimalSeparator),
        .encoding = options.encoding,
        .standardOutputEncoding = environment.standardOutputEncoding,
        .stats = options.stats,
        .summary = options.summary.has_value(),
        .viscosityUnit = options.viscosityUnit,
        .excludedRows = options.excludedRows,
        .weights = options.weights,
        .crossWlf = CrossWlfRequestOf(options),
    };
    // A job that draws a plot of a report for standard output runs here, as its plot is drawn only
    // after the report is out.
    const BatchJobRunner runner{
        .run =
            [&](std::size_t index, JobPlace place) {
                FitJobSettings jobSettings = settings;
                jobSettings.keepStandardOutput = place == JobPlace::Worker;
                JobOutcome outcome = RunFitJob(jobs[index], jobSettings, in);
                // Done once it has run, here or in a worker ahead of its turn: its files are in place.
                NoteInputDone(index);
                return outcome;
            },
        .runsHere =
            [&](std::size_t index) {
                return jobs[index].reportName.empty() && !jobs[index].plotName.empty();
            },
        .startWorker = [] { BecomeWorker(); },
        .lost =
            [&](std::size_t index, const std::string& ended) {
                NoteInputDone(index);
                return LostJobOutcome(jobs[index], options.model, ended);
            },
    };
    OutcomeCollector collector(jobs, options.model, err);
    RunJobsInOrder(jobs.size(), options.jobs != 0 ? options.jobs : UsableProcessorCount(), runner,
                   [&](std::size_t index, const JobOutcome& outcome) { collector.Put(index, outcome); });

    if (options.summary && *options.summary == StandardStream) {
        errno = 0;
        if (!(out << collector.Summary() << std::flush)) {
            err << MessageLine(*options.summary, IoFailureText(errno));
            collector.Fail(ExitCode::IoFailure);
        }
    } else if (options.summary) {
        if (const IoFailure failure = ReplaceWholeFile(*options.summary, collector.Summary())) {
            err << MessageLine(*options.summary, IoFailureText(failure));
            collector.Fail(ExitCode::IoFailure);
        }
    }
    return collector.Worst();
}

} // namespace

int RunBatch(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
             std::ostream& err, const BatchEnvironment& environment) {
    try {
        const Plan plan = PlanRun(arguments, in, out, err);
        if (plan.endsWith)
            return static_cast<int>(*plan.endsWith);
        return static_cast<int>(RunJobs(plan, environment, in, out, err));
    } catch (const std::bad_alloc&) {
        // A job's own shortage fails that job; this is the run's, planning or collecting.
        err << ProgramName << ": " << IoFailureText(ENOMEM) << '\n';
        return static_cast<int>(ExitCode::IoFailure);
    }
}

} // namespace viscofit::batch

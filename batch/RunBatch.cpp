// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/RunBatch.h"

#include "base/FloatingPoint.h"
#include "base/IoError.h"
#include "base/ProgramVersion.h"
#include "base/WriteAll.h"
#include "batch/BatchJobs.h"
#include "batch/BatchOptions.h"
#include "batch/BatchWindow.h"
#include "batch/DataSetReader.h"
#include "batch/ExitCode.h"
#include "batch/InputList.h"
#include "batch/OrderedWorkers.h"
#include "batch/StatsBlock.h"
#include "batch/SummaryTable.h"
#include "engine/CalculationCommand.h"
#include "engine/FitQuality.h"
#include "engine/FitState.h"
#include "engine/WindowContract.h"
#include "plot/FitPlotInput.h"
#include "report/DecimalSeparator.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string_view>

#include <sched.h>
#include <unistd.h>

namespace viscofit::batch {

using namespace viscofit::base;
using namespace viscofit::report;
using namespace viscofit::engine;
using namespace viscofit::plot;

namespace {

constexpr std::string_view ProgramName = "viscofit-batch";

std::string MessageLine(std::string_view where, std::string_view text) {
    return std::string(ProgramName).append(": ").append(where).append(": ").append(text).append("\n");
}

// What one job shows on standard error, kept for the caller to put out in input order.
class Messages {
public:
    explicit Messages(std::string& text) : text_(text) {}

    void Show(std::string_view where, std::string_view text) {
        text_ += MessageLine(where, text);
        last_ = text;
    }
    void ShowBlock(std::string_view block) { text_ += block; }

    // The text of the last message, for the summary's status column.
    const std::string& Last() const { return last_; }

private:
    std::string& text_;
    std::string last_;
};

std::string AtLine(const std::string& label, std::size_t line) {
    return line == 0 ? label : label + ":" + std::to_string(line);
}

std::string InputLabel(const std::string& input) {
    return input == StandardStream ? "(standard input)" : input;
}

std::string ReportLabel(const std::string& reportName) {
    return reportName.empty() ? "(standard output)" : reportName;
}

std::string Measurements(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " measurement" : " measurements");
}

std::string IoFailureText(int error) {
    return IoErrorText(IoCodeFromErrno(error != 0 ? error : EIO, IoAction::Open));
}

ExitCode Fit(const DataSet& data, const BatchJob& job, const std::string& label, Messages& messages) {
    BatchWindow window(data, job.reportName);
    CalculationResult result;
    try {
        result = RunCalculation(window);
    } catch (const FloatingPointError& error) {
        messages.Show(label, error.what());
        return ExitCode::FloatingPointFault;
    } catch (const IoError& error) {
        messages.Show(ReportLabel(job.reportName), error.what());
        return ExitCode::IoFailure;
    }
    const std::string shown = window.Messages().empty() ? std::string() : window.Messages().back();
    switch (result.outcome) {
    case CalculationOutcome::ReportWritten:
        return ExitCode::Success;
    case CalculationOutcome::ReportNotWritten:
        messages.Show(ReportLabel(job.reportName), shown);
        return ExitCode::IoFailure;
    case CalculationOutcome::CountNotSpecified:
        messages.Show(AtLine(label, data.firstLineBeyondCapacity),
                      shown + " (more than " + std::to_string(GridRows) + " measurements)");
        return ExitCode::BadData;
    case CalculationOutcome::CountNotEnough:
        messages.Show(label, shown + " (" + Measurements(data.count) + ", at least 8 are needed)");
        return ExitCode::BadData;
    case CalculationOutcome::InputNotCorrect:
        messages.Show(AtLine(label, data.rows.at(result.row - 1).line), shown);
        return ExitCode::BadData;
    case CalculationOutcome::NotSolvable:
        messages.Show(label, shown);
        return ExitCode::NotSolvable;
    }
    return ExitCode::BadData;
}

ExitCode FitInput(const BatchJob& job, std::istream& standardInput, Messages& messages) {
    const std::string label = InputLabel(job.input);
    std::ifstream file;
    std::istream* in = &standardInput;
    if (job.input != StandardStream) {
        std::error_code ignored;
        if (std::filesystem::is_directory(job.input, ignored)) {
            messages.Show(label, IoErrorText(IoCodeFromErrno(EISDIR, IoAction::Open)));
            return ExitCode::IoFailure;
        }
        errno = 0;
        file.open(job.input, std::ios::binary);
        if (!file) {
            messages.Show(label, IoFailureText(errno));
            return ExitCode::IoFailure;
        }
        in = &file;
    }

    DataSet data;
    try {
        errno = 0;
        data = ReadDataSet(*in);
    } catch (const MalformedLineError& error) {
        messages.Show(AtLine(label, error.line()),
                      std::string(InputNotCorrectMessage) + " (" + error.what() + ")");
        return ExitCode::BadData;
    }
    if (in->bad()) {
        messages.Show(label, IoFailureText(errno));
        return ExitCode::IoFailure;
    }
    return Fit(data, job, label, messages);
}

// The plot and the figures of a fit that ran through; its line of the summary table.
std::string ShowFit(const BatchJob& job, const BatchOptions& options, Messages& messages, ExitCode& code) {
    const FitQuality quality = ComputeFitQuality(FitState);
    const std::string label = InputLabel(job.input);
    if (!job.plotName.empty()) {
        errno = 0;
        std::ofstream plot(job.plotName, std::ios::binary | std::ios::trunc);
        plot << RenderFitPlot(FitPlotInput(FitState, quality, label));
        plot.close();
        if (!plot) {
            messages.Show(job.plotName, IoFailureText(errno));
            code = ExitCode::IoFailure;
            return FailedSummaryLine(job.input, messages.Last());
        }
    }
    if (options.stats)
        messages.ShowBlock(StatsBlock(std::string(ProgramName) + ": " + label, quality));
    return SummaryLine(job.input, quality);
}

unsigned ProcessorCount() {
    cpu_set_t usable;
    if (::sched_getaffinity(0, sizeof usable, &usable) != 0)
        return 1;
    return static_cast<unsigned>(std::max(CPU_COUNT(&usable), 1));
}

// Appends the inputs named in the list of --files-from. False, after its message, when the list
// cannot be read.
bool ReadListedInputs(BatchOptions& options, std::istream& standardInput, std::ostream& err) {
    const std::string label = InputLabel(*options.filesFrom);
    std::ifstream file;
    std::istream* list = &standardInput;
    if (*options.filesFrom != StandardStream) {
        errno = 0;
        file.open(*options.filesFrom, std::ios::binary);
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

} // namespace

int RunBatch(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
             std::ostream& err, ReportEncoding standardOutputEncoding) {
    BatchOptions options;
    std::vector<BatchJob> jobs;
    try {
        options = ParseBatchOptions(arguments);
        if (options.help) {
            out << BatchHelpText;
            return static_cast<int>(ExitCode::Success);
        }
        if (options.version) {
            out << ProgramName << ' ' << ProgramVersion << '\n';
            return static_cast<int>(ExitCode::Success);
        }
        if (options.filesFrom && !ReadListedInputs(options, in, err))
            return static_cast<int>(ExitCode::IoFailure);
        jobs = PlanBatchJobs(options);
        // The jobs hold the names now; a long list of inputs is kept once.
        options.inputs = {};
    } catch (const UsageError& error) {
        err << ProgramName << ": " << error.what() << "\nTry '" << ProgramName
            << " --help' for more information.\n";
        return static_cast<int>(ExitCode::BadUsage);
    }

    if (options.decimalSeparator)
        DecimalSeparator = *options.decimalSeparator;
    std::ofstream summaryFile;
    if (options.summary && *options.summary != StandardStream) {
        errno = 0;
        summaryFile.open(*options.summary, std::ios::binary | std::ios::trunc);
        if (!summaryFile) {
            err << MessageLine(*options.summary, IoFailureText(errno));
            return static_cast<int>(ExitCode::IoFailure);
        }
    }
    // A file-size limit then fails the write with an I/O error instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    FitState.ResultFile.WriteWholeFiles();

    const auto fitJob = [&](std::size_t index) {
        const BatchJob& job = jobs[index];
        const ReportEncoding encodingUnlessGiven =
            job.reportName.empty() ? standardOutputEncoding : ReportEncoding::CodePage932;
        ResultsEncoding = options.encoding.value_or(encodingUnlessGiven);
        JobOutcome outcome;
        Messages messages(outcome.messages);
        ExitCode code = FitInput(job, in, messages);
        if (code != ExitCode::Success)
            outcome.summaryLine = FailedSummaryLine(job.input, messages.Last());
        else if (!job.plotName.empty() || options.stats || options.summary)
            outcome.summaryLine = ShowFit(job, options, messages, code);
        outcome.status = static_cast<int>(code);
        outcome.standardOutput = FitState.ResultFile.TakeStandardOutput();
        return outcome;
    };
    std::string summary = SummaryHeader();
    ExitCode worst = ExitCode::Success;
    // A worker keeps a report for standard output, which this process writes in its turn. Should
    // that write fail, the job ends as if its own write had failed: with the I/O message alone
    // and a failed summary line. A job that also draws a plot runs here, as its plot is drawn
    // only after the report is out.
    const BatchJobRunner runner{
        .run = fitJob,
        .runsHere =
            [&](std::size_t index) {
                return jobs[index].reportName.empty() && !jobs[index].plotName.empty();
            },
        .startWorker = [] { FitState.ResultFile.KeepStandardOutput(); },
    };
    const auto putOut = [&](std::size_t index, const JobOutcome& outcome) {
        auto status = static_cast<ExitCode>(outcome.status);
        if (const int error = WriteAll(STDOUT_FILENO, outcome.standardOutput); error != 0) {
            const std::string text = IoFailureText(error);
            err << MessageLine(ReportLabel(""), text);
            summary += FailedSummaryLine(jobs[index].input, text);
            status = ExitCode::IoFailure;
        } else {
            err << outcome.messages;
            summary += outcome.summaryLine;
        }
        worst = std::max(worst, status);
    };
    RunJobsInOrder(jobs.size(), options.jobs != 0 ? options.jobs : ProcessorCount(), runner, putOut);
    if (options.summary) {
        std::ostream& table = *options.summary == StandardStream ? out : summaryFile;
        errno = 0;
        table << summary << std::flush;
        if (summaryFile.is_open())
            summaryFile.close();
        if (!table) {
            err << MessageLine(*options.summary, IoFailureText(errno));
            worst = ExitCode::IoFailure;
        }
    }
    return static_cast<int>(worst);
}

} // namespace viscofit::batch

// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/RunBatch.h"

#include "base/FloatingPoint.h"
#include "base/IoError.h"
#include "base/ProgramVersion.h"
#include "batch/BatchJobs.h"
#include "batch/BatchOptions.h"
#include "batch/BatchWindow.h"
#include "batch/DataSetReader.h"
#include "batch/ExitCode.h"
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
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string_view>

namespace {

constexpr std::string_view ProgramName = "viscofit-batch";

class Messages {
public:
    explicit Messages(std::ostream& err) : err_(err) {}

    void Show(std::string_view where, std::string_view text) {
        err_ << ProgramName << ": " << where << ": " << text << '\n';
        last_ = text;
    }

    // The text of the last message, for the summary's status column.
    const std::string& Last() const { return last_; }

private:
    std::ostream& err_;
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
            messages.Show(label, IoErrorText(IoCodeFromErrno(errno != 0 ? errno : EIO, IoAction::Open)));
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
        messages.Show(label, IoErrorText(IoCodeFromErrno(errno != 0 ? errno : EIO, IoAction::Open)));
        return ExitCode::IoFailure;
    }
    return Fit(data, job, label, messages);
}

// The plot and the figures of a fit that ran through; its line of the summary table.
std::string ShowFit(const BatchJob& job, const BatchOptions& options, Messages& messages, std::ostream& err,
                    ExitCode& code) {
    const FitQuality quality = ComputeFitQuality(FitState);
    const std::string label = InputLabel(job.input);
    if (!job.plotName.empty()) {
        errno = 0;
        std::ofstream plot(job.plotName, std::ios::binary | std::ios::trunc);
        plot << RenderFitPlot(FitPlotInput(FitState, quality, label));
        plot.close();
        if (!plot) {
            messages.Show(job.plotName,
                          IoErrorText(IoCodeFromErrno(errno != 0 ? errno : EIO, IoAction::Open)));
            code = ExitCode::IoFailure;
            return FailedSummaryLine(job.input, messages.Last());
        }
    }
    if (options.stats)
        err << StatsBlock(std::string(ProgramName) + ": " + label, quality);
    return SummaryLine(job.input, quality);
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
        jobs = PlanBatchJobs(options);
    } catch (const UsageError& error) {
        err << ProgramName << ": " << error.what() << "\nTry '" << ProgramName
            << " --help' for more information.\n";
        return static_cast<int>(ExitCode::BadUsage);
    }

    if (options.decimalSeparator)
        DecimalSeparator = *options.decimalSeparator;
    Messages messages(err);
    std::ofstream summaryFile;
    if (options.summary && *options.summary != StandardStream) {
        errno = 0;
        summaryFile.open(*options.summary, std::ios::binary | std::ios::trunc);
        if (!summaryFile) {
            messages.Show(*options.summary,
                          IoErrorText(IoCodeFromErrno(errno != 0 ? errno : EIO, IoAction::Open)));
            return static_cast<int>(ExitCode::IoFailure);
        }
    }
    std::string summary = SummaryHeader();
    ExitCode worst = ExitCode::Success;
    for (const BatchJob& job : jobs) {
        const ReportEncoding encodingUnlessGiven =
            job.reportName.empty() ? standardOutputEncoding : ReportEncoding::CodePage932;
        ResultsEncoding = options.encoding.value_or(encodingUnlessGiven);
        ExitCode code = FitInput(job, in, messages);
        if (code != ExitCode::Success)
            summary += FailedSummaryLine(job.input, messages.Last());
        else if (!job.plotName.empty() || options.stats || options.summary)
            summary += ShowFit(job, options, messages, err, code);
        worst = std::max(worst, code);
    }
    if (options.summary) {
        std::ostream& table = *options.summary == StandardStream ? out : summaryFile;
        errno = 0;
        table << summary << std::flush;
        if (summaryFile.is_open())
            summaryFile.close();
        if (!table) {
            messages.Show(*options.summary,
                          IoErrorText(IoCodeFromErrno(errno != 0 ? errno : EIO, IoAction::Open)));
            worst = ExitCode::IoFailure;
        }
    }
    return static_cast<int>(worst);
}

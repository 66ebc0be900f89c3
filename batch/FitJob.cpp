// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/FitJob.h"

#include "base/FloatingPoint.h"
#include "base/IoError.h"
#include "base/ReplacementFile.h"
#include "base/TextCopy.h"
#include "base/WriteAll.h"
#include "batch/BatchWindow.h"
#include "batch/CrossWlfBlock.h"
#include "batch/CrossWlfPlot.h"
#include "batch/CrossWlfSummary.h"
#include "batch/DataSetReader.h"
#include "batch/ExitCode.h"
#include "batch/FittedRows.h"
#include "batch/InputFile.h"
#include "batch/JobMessages.h"
#include "batch/ShownName.h"
#include "batch/StatsBlock.h"
#include "batch/SummaryTable.h"
#include "engine/CalculationCommand.h"
#include "engine/FitState.h"
#include "engine/SecondOrderResult.h"
#include "plot/FitPlotInput.h"
#include "report/ResultsFile.h"

#include <cerrno>
#include <memory>
#include <new>
#include <variant>

#include <unistd.h>

namespace viscofit::batch {

using namespace viscofit::base;
using namespace viscofit::report;
using namespace viscofit::engine;
using namespace viscofit::plot;

namespace {

// Takes one input from its bytes to a report, messages, a summary line and an exit status.
// RunFitJob sets up the fit record and calls FitInput, which reads the rows, takes out the
// excluded ones, weighs the rest and passes them to Fit, or to FitBothModels when the Cross-WLF
// model is wanted. ShowFit then draws on the results, and only after both have succeeded. Failures
// travel back as an ExitCode, with their text put into the shared JobMessages, whose last message
// also goes into the summary line of a failed job.
std::string AtLine(const std::string& label, std::size_t line) {
    return line == 0 ? label : label + ":" + std::to_string(line);
}

std::string Measurements(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " measurement" : " measurements");
}

// What a job's fits give beyond the report.
struct JobFits {
    // Set as soon as the Cross-WLF fit succeeds, even if the second-order fit after it fails;
    // empty when that model is not asked for.
    std::optional<fit::FitResult> crossWlf;
    std::vector<DataRow> leftOut;
};

// A block of figures with the rows left out of its fit named at its end.
std::string WithLeftOutRows(std::string block, const std::vector<DataRow>& leftOut) {
    return leftOut.empty() ? block : block + "  " + LeftOutText(leftOut) + "\n";
}

// An encoding chosen in the settings wins for both kinds of report. Without one, a report file is
// written in code page 932 and only a report for standard output follows standardOutputEncoding.
ReportFormat FormatOf(const BatchJob& job, const FitJobSettings& settings) {
    const ReportEncoding unlessChosen =
        job.reportName.empty() ? settings.standardOutputEncoding : ReportEncoding::CodePage932;
    return {.decimalSeparator = settings.decimalSeparator,
            .encoding = settings.encoding.value_or(unlessChosen)};
}

// Runs the calculation command and turns its outcome into an exit code and a message. reportName
// is where the command writes, while job.reportName is what the messages name: FitBothModels
// passes an empty reportName to keep the report in memory, and an error must still name the job's
// own report.
ExitCode Fit(GrowingFitRecord& state, const DataSet& data, std::size_t leftOut, const BatchJob& job,
             const std::string& reportName, const ReportFormat& format, const std::string& label,
             JobMessages& messages) {
    BatchWindow window(data, reportName);
    CalculationResult result;
    try {
        result = RunCalculation(state, window, format, SolvabilityCheck::Refuse);
    } catch (const FloatingPointError& error) {
        messages.Show(label, error.what());
        return ExitCode::FloatingPointFault;
    } catch (const IoError& error) {
        messages.Show(ReportLabel(job.reportName), error.what() + CauseText(error.failure()));
        return ExitCode::IoFailure;
    }
    // The command explains a refusal through the window, and its last message is the one passed
    // on. The window may have none, and back() on an empty container is undefined.
    const std::string shown = window.Messages().empty() ? std::string() : window.Messages().back();
    switch (result.outcome) {
    case CalculationOutcome::ReportWritten:
        return ExitCode::Success;
    case CalculationOutcome::ReportNotWritten:
        messages.Show(ReportLabel(job.reportName), shown + CauseText(state.ResultFile.LastFailure()));
        return ExitCode::IoFailure;
    // Here this outcome stands for too many measurements. The label gets the line of the first one
    // beyond the capacity.
    case CalculationOutcome::CountNotSpecified:
        messages.Show(AtLine(label, data.firstLineBeyondCapacity),
                      shown + " (more than " + std::to_string(DataSetCapacity) +
                          " measurements: split the file into files of at most that many)");
        return ExitCode::BadData;
    // The count no longer includes the rows left out, so both numbers are given: 10 measurements
    // with 3 excluded read "7 measurements and 3 left out, at least 8 are needed".
    case CalculationOutcome::CountNotEnough:
        messages.Show(label, shown + " (" + Measurements(data.count) +
                                 (leftOut == 0 ? "" : " and " + std::to_string(leftOut) + " left out") +
                                 ", at least 8 are needed)");
        return ExitCode::BadData;
    // result.row counts from 1 among the rows that were fitted, so it is not a line of the input.
    // The row's own line field leads back to that, across comments, blank lines and excluded rows.
    case CalculationOutcome::InputNotCorrect:
        messages.Show(AtLine(label, data.rows.at(result.row - 1).line), shown);
        return ExitCode::BadData;
    case CalculationOutcome::NotSolvable:
        messages.Show(label,
                      result.solvability ? shown : shown + " (" + UnsolvableText(result.solvability) + ")");
        return ExitCode::NotSolvable;
    }
    // Reached only by an outcome that none of the cases names.
    return ExitCode::BadData;
}

// AICc of the second-order fit, shown beside the Cross-WLF one when both models are asked for.
std::optional<long double> SecondOrderAicc(const fit::FitResult& secondOrder,
                                           const FitJobSettings& settings) {
    if (settings.crossWlf.model != ModelChoice::Both)
        return std::nullopt;
    return secondOrder.quality.aicc;
}

// The second-order report of a job that also fits the Cross-WLF model is kept in memory, so that
// the Cross-WLF block can follow it in the same whole file.
ExitCode PutOutReport(const std::string& text, const BatchJob& job, const FitJobSettings& settings,
                      std::string& standardOutput, JobMessages& messages) {
    // With keepStandardOutput the text is only appended to the caller's string, so that reports of
    // several inputs can be put out in order later.
    if (job.reportName.empty() && settings.keepStandardOutput) {
        standardOutput += text;
        return ExitCode::Success;
    }
    IoFailure failure;
    if (job.reportName.empty()) {
        // WriteAll gives 0 or an errno value, which is turned into the same IoFailure that
        // ReplaceWholeFile returns, so one check below serves both.
        if (const int error = WriteAll(STDOUT_FILENO, text); error != 0)
            failure = IoFailureFromErrno(error, IoAction::Open);
    } else {
        failure = ReplaceWholeFile(job.reportName, text);
    }
    if (!failure)
        return ExitCode::Success;
    messages.Show(ReportLabel(job.reportName), IoErrorText(failure.code));
    return ExitCode::IoFailure;
}

// Puts a CR before every LF, so that the block matches the CR LF lines of the report it follows.
// The text has to come with bare LFs: one that already had CR LF would end up with CR CR LF.
std::string WithReportLineEnds(const std::string& text) {
    std::string converted;
    for (const char c : text) {
        if (c == '\n')
            converted += '\r';
        converted += c;
    }
    return converted;
}

// Both fits of a job that asks for the Cross-WLF model; the report with the block after it.
ExitCode FitBothModels(GrowingFitRecord& state, DataSet& data, ViscosityUnit unit, const BatchJob& job,
                       const FitJobSettings& settings, const ReportFormat& format, const std::string& label,
                       JobMessages& messages, JobFits& fits, std::string& standardOutput) {
    std::optional<fit::FitResult>& crossWlf = fits.crossWlf;
    const std::size_t leftOut = fits.leftOut.size();
    // Both calls are given the input's unit, so the measurements have to be taken before the rows'
    // viscosities are converted. In the other order the conversion would be applied twice.
    const auto measurements = CrossWlfMeasurements(data, unit, format.decimalSeparator);
    ConvertViscositiesToReportUnit(data, unit, format.decimalSeparator);
    // The calculation command refuses such data with its own message.
    if (!measurements || data.count < MinimumRows || data.count > DataSetCapacity)
        return Fit(state, data, leftOut, job, job.reportName, format, label, messages);
    // The Cross-WLF fit runs first, so a failure here ends the job before any report has been
    // made.
    models::FitOutcome outcome = models::FitCrossWlf(*measurements, settings.crossWlf.settings);
    if (const auto* failure = std::get_if<models::FitFailure>(&outcome)) {
        messages.Show(label, "Cross-WLF: " + failure->message);
        return ExitCode::NotSolvable;
    }
    crossWlf = std::get<fit::FitResult>(std::move(outcome));
    // Together with the empty report name passed to Fit, this holds the second-order report in the
    // fit record until the block can be added to it.
    state.ResultFile.KeepStandardOutput();
    const ExitCode code = Fit(state, data, leftOut, job, std::string(), format, label, messages);
    if (code != ExitCode::Success)
        return code;
    const std::string block =
        WithLeftOutRows(CrossWlfBlock(*crossWlf, SecondOrderAicc(SecondOrderResult(state).result, settings),
                                      format.decimalSeparator),
                        fits.leftOut);
    // The two parts go out in one call, so a report file is replaced once, with both fits in it.
    return PutOutReport(state.ResultFile.TakeStandardOutput() + WithReportLineEnds(block), job, settings,
                        standardOutput, messages);
}

// Each step returns at its first failure with a message shown. Only when reading, exclusion and
// weighting have all succeeded are the rows handed to a fit.
ExitCode FitInput(GrowingFitRecord& state, const BatchJob& job, const FitJobSettings& settings,
                  const ReportFormat& format, std::istream& standardInput, JobMessages& messages,
                  JobFits& fits, std::string& standardOutput) {
    const std::string label = InputLabel(job.input);
    // The fit record holds no longer name: it would write its report under the name cut short.
    if (job.reportName.size() > TextCopy::Capacity) {
        messages.Show(job.reportName,
                      CannotWriteMessage + CauseText(IoFailureFromErrno(ENAMETOOLONG, IoAction::Open)));
        return ExitCode::IoFailure;
    }
    const bool fromFile = job.input != StandardStream;
    InputFile file;
    if (fromFile && !file.Open(job.input)) {
        messages.Show(label, IoFailureText(file.Error()));
        return ExitCode::IoFailure;
    }

    DataSet data;
    try {
        // A stream tells only that it failed, not why, so the message for standard input is made
        // from errno. Clearing it first keeps an older error from being reported as the cause.
        errno = 0;
        data = fromFile ? ReadDataSet([&](char* bytes, std::size_t size) { return file.Read(bytes, size); },
                                      format.decimalSeparator)
                        : ReadDataSet(standardInput, format.decimalSeparator);
        // After a failed read the rows may stop short. An excluded line that was not reached would
        // then be reported as holding no measurement, which would hide the real I/O error.
        if (!(fromFile ? file.Failed() : standardInput.bad())) {
            // Exclusion comes before weighting, so a row that is left out cannot end the job with
            // a viscosity whose weight is out of range.
            fits.leftOut = TakeOutExcludedRows(data, settings.excludedRows);
            WeighLogViscosities(data, settings.weights, format.decimalSeparator);
        }
    } catch (const MalformedLineError& error) {
        messages.Show(AtLine(label, error.line()),
                      std::string(InputNotCorrectMessage) + " (" + error.what() + ")");
        return ExitCode::BadData;
    }
    if (fromFile ? file.Failed() : standardInput.bad()) {
        messages.Show(label, IoFailureText(fromFile ? file.Error() : errno));
        return ExitCode::IoFailure;
    }
    const ViscosityUnit unit = settings.viscosityUnit.value_or(
        data.columns.viscosityUnit.value_or(ViscosityUnit::GramForceSecondPerSquareCentimetre));
    // Any choice but SecondOrder goes this way, so a job that wants only the Cross-WLF model still
    // runs the second-order fit and writes its report.
    if (settings.crossWlf.model != ModelChoice::SecondOrder)
        return FitBothModels(state, data, unit, job, settings, format, label, messages, fits, standardOutput);
    // FitBothModels converts the rows itself, so this must stay after the branch above.
    ConvertViscositiesToReportUnit(data, unit, format.decimalSeparator);
    return Fit(state, data, fits.leftOut.size(), job, job.reportName, format, label, messages);
}

// The plot and the figures of a fit that ran through; its line of the summary table.
std::string ShowFit(const GrowingFitRecord& state, const JobFits& fits, const BatchJob& job,
                    const FitJobSettings& settings, JobMessages& messages, ExitCode& code) {
    const std::optional<fit::FitResult>& crossWlf = fits.crossWlf;
    const SecondOrderFit secondOrder = SecondOrderResult(state);
    const std::string label = InputLabel(job.input);
    if (!job.plotName.empty()) {
        PlotInput input = FitPlotInput(secondOrder.result, label);
        if (crossWlf)
            DrawCrossWlf(input, *crossWlf, settings.crossWlf.model);
        // By now the report has been put out. A plot that cannot be written still turns the job
        // into an I/O failure, skips the figures and gives it the summary line of a failed job.
        if (const IoFailure failure = ReplaceWholeFile(job.plotName, RenderFitPlot(input))) {
            messages.Show(job.plotName, IoFailureText(failure));
            code = ExitCode::IoFailure;
            return FailedSummaryLineFor(job.input, messages.Last(), settings.crossWlf.model);
        }
    }
    if (settings.stats)
        messages.ShowBlock(WithLeftOutRows(StatsBlock(std::string(ProgramName) + ": " + ShownName(label),
                                                      secondOrder, settings.decimalSeparator),
                                           fits.leftOut));
    if (settings.stats && crossWlf)
        messages.ShowBlock(
            WithLeftOutRows(CrossWlfBlock(*crossWlf, SecondOrderAicc(secondOrder.result, settings),
                                          settings.decimalSeparator),
                            fits.leftOut));
    std::string line = SummaryLine(job.input, secondOrder.result, settings.decimalSeparator);
    // The Cross-WLF fields are added only when that model was asked for. FailedSummaryLineFor is
    // given the model as well, so failed and fitted inputs can have the same columns.
    if (settings.crossWlf.model == ModelChoice::SecondOrder)
        return line;
    return WithSummaryFields(std::move(line),
                             CrossWlfSummaryFields(crossWlf ? &*crossWlf : nullptr,
                                                   SecondOrderAicc(secondOrder.result, settings),
                                                   settings.decimalSeparator));
}

} // namespace

// The messages are written straight into the outcome, so they must not be used after it has been
// returned.
JobOutcome RunFitJob(const BatchJob& job, const FitJobSettings& settings, std::istream& standardInput) {
    JobOutcome outcome;
    JobMessages messages(outcome.messages);
    try {
        // A record of its own for every input, with as many rows as its data set.
        const auto state = std::make_unique<GrowingFitRecord>();
        // How the result file writes has to be settled before FitInput, which may already write
        // the report.
        state->ResultFile.WriteWholeFiles();
        if (settings.keepStandardOutput)
            state->ResultFile.KeepStandardOutput();
        JobFits fits;
        std::string keptReport;
        ExitCode code = FitInput(*state, job, settings, FormatOf(job, settings), standardInput, messages,
                                 fits, keptReport);
        // A failed job gets its summary line whether or not a summary was asked for. For a
        // successful one, ShowFit is skipped when no plot, figures or summary are wanted.
        if (code != ExitCode::Success)
            outcome.summaryLine = FailedSummaryLineFor(job.input, messages.Last(), settings.crossWlf.model);
        else if (!job.plotName.empty() || settings.stats || settings.summary)
            outcome.summaryLine = ShowFit(*state, fits, job, settings, messages, code);
        // Taken only after ShowFit, which may have changed code to IoFailure.
        outcome.status = static_cast<int>(code);
        // keptReport holds what PutOutReport kept for a job with both fits, the result file what
        // the report writer kept for a second-order job.
        outcome.standardOutput = keptReport + state->ResultFile.TakeStandardOutput();
    } catch (const std::bad_alloc&) {
        // What was kept for the outcome is dropped, which makes room for the message.
        outcome = {};
        // messages can still be used, as assigning to outcome leaves its messages member the same
        // object. The fit record and the fits were made inside the try block, so their memory has
        // been released too.
        messages.Show(InputLabel(job.input), IoFailureText(ENOMEM));
        outcome.summaryLine = FailedSummaryLineFor(job.input, messages.Last(), settings.crossWlf.model);
        outcome.status = static_cast<int>(ExitCode::IoFailure);
    }
    return outcome;
}

// Gives the job a message, a failed summary line and status 6, as for an I/O failure, so the
// caller can treat it like a job that returned.
JobOutcome LostJobOutcome(const BatchJob& job, ModelChoice model, const std::string& ended) {
    JobOutcome outcome;
    JobMessages messages(outcome.messages);
    messages.Show(InputLabel(job.input), "the process fitting it ended " + ended);
    outcome.summaryLine = FailedSummaryLineFor(job.input, messages.Last(), model);
    outcome.status = static_cast<int>(ExitCode::IoFailure);
    return outcome;
}

} // namespace viscofit::batch

// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/BatchOptionTable.h"

#include "batch/ExitCode.h"
#include "batch/OptionValues.h"
#include "batch/ViscosityUnit.h"

#include <csignal>

namespace viscofit::batch {

namespace {

using Value = const std::string&;

// What the options do with their values.
template <bool BatchOptions::*flag> void Set(BatchOptions& options, Value) {
    // The flag is a template argument, so each switch gets a plain function of its own that fits
    // the table's apply pointer. The value is ignored: a switch is applied with an empty string.
    // Giving the switch twice changes nothing more.
    options.*flag = true;
}

// Whether '-o' suits the number of inputs is not tested here, because more inputs may follow on
// the command line or come from the list; PlanBatchJobs throws for that.
void TakeOutput(BatchOptions& options, Value value) {
    // The test is whether a name was stored, so a second '-o' is refused even when it repeats the
    // first name. A second '--summary', in contrast, replaces the first.
    if (options.output)
        throw UsageError("only one '-o' may be given");
    options.output = NonEmptyName(value, "report");
}

// Options stay as they were if the conversion throws, since the assignment comes after it; the
// same holds for the other one-line functions here. A repeated option replaces the earlier value.
void TakeDecimalSeparator(BatchOptions& options, Value value) {
    options.decimalSeparator = DecimalSeparatorFrom(value);
}

// Naming the picture also switches drawing on, so code that asks whether to draw needs to look
// only at plot. The bare '--plot' leaves plotName alone: '--plot=a.svg --plot' still draws into
// a.svg, in either order.
void TakePlotName(BatchOptions& options, Value value) {
    options.plot = true;
    options.plotName = NonEmptyName(value, "plot");
}

// The last '--summary' wins. "-" is stored as it stands and stands for standard output.
void TakeSummary(BatchOptions& options, Value value) {
    options.summary = NonEmptyName(value, "summary");
}

// The field stays empty unless the option is given, which keeps "not chosen" apart from an
// explicit cp932; the default depends on where the report goes.
void TakeEncoding(BatchOptions& options, Value value) {
    options.encoding = EncodingNamed(value);
}

// An empty field lets the input's column names give the unit, so the default gf.s/cm2 must not be
// stored here as though the user had chosen it.
void TakeViscosityUnit(BatchOptions& options, Value value) {
    options.viscosityUnit = ViscosityUnitNamed(value);
}

void TakeExcludedRows(BatchOptions& options, Value value) {
    // The ranges need a variable of their own because insert takes two iterators, which must
    // belong to one and the same vector; two calls of RowRangesFrom would give two vectors.
    const std::vector<RowRange> ranges = RowRangesFrom(value);
    options.excludedRows.insert(options.excludedRows.end(), ranges.begin(), ranges.end());
}

// This sets only the meaning of the weights, not the weights themselves, which come from each
// input. Without the option the meaning stays Relative.
void TakeWeights(BatchOptions& options, Value value) {
    options.weights = WeightsMeaningNamed(value);
}

// A model that needs '--d2' is accepted here without it, because '--d2' may come later among the
// arguments; ParseBatchOptions tests the pair once all of them are read.
void TakeModel(BatchOptions& options, Value value) {
    options.model = ModelNamed(value);
}

// The option's name goes along with the value because KelvinFrom serves '--a2' as well. The value
// is kept even when the model chosen is second-order, which does not use it.
void TakeD2(BatchOptions& options, Value value) {
    options.d2Kelvin = KelvinFrom("--d2", value);
}

// Each use settles both fields afresh, so the last one wins and a free A2 never carries a fixed
// value: after '--a2 60 --a2 free' a2Free is true and a2Kelvin empty, after '--a2 free --a2 60'
// a2Free is false and a2Kelvin is 60. Only the exact word "free" in lower case is special; other
// text goes to KelvinFrom.
void TakeA2(BatchOptions& options, Value value) {
    options.a2Free = value == "free";
    // Without this, a temperature from an earlier '--a2' would remain beside a2Free.
    options.a2Kelvin.reset();
    if (!options.a2Free)
        options.a2Kelvin = KelvinFrom("--a2", value);
}

// Without this option jobs stays 0, which means one per processor.
void TakeJobs(BatchOptions& options, Value value) {
    options.jobs = JobsFrom(value);
}

// Only one list can be named, as there is one field for it; a second is refused rather than
// silently dropping the inputs of the first. "-" is standard input.
void TakeFilesFrom(BatchOptions& options, Value value) {
    if (options.filesFrom)
        throw UsageError("only one '--files-from' may be given");
    options.filesFrom = NonEmptyName(value, "list");
}

// Row order is the order of the manual's entries, and FindOption takes the first row that fits.
// Two rows may share a long name only if their value kinds tell them apart, as the two '--plot'
// rows do. No short name may begin another, since short names are matched as prefixes. Every row
// needs apply, which is called without a null test; a row without value is a switch. Initialisers
// must follow the member order of BatchOption. The manual texts are already roff and are not
// escaped later, so a literal dash or backslash is escaped here; they end without a line end,
// which ManualOptionEntries adds.
const BatchOption optionTable[] = {
    {.shortName = "-o",
     .longName = "--output",
     .valueName = "FILE",
     .value = OptionValue::Separate,
     .apply = TakeOutput,
     .help = R"(write the report to FILE ('-' for standard output);
only with a single INPUT)",
     .manual = R"roff(Write the report to
.I FILE
.RB ( \- " for standard output);"
only with a single
.IR INPUT .)roff"},

    {.longName = "--stdout",
     .apply = Set<&BatchOptions::everyReportToStandardOutput>,
     .help = "write every report to standard output",
     .manual = "Write every report to standard output."},

    {.longName = "--decimal-separator",
     .valueName = "C",
     .value = OptionValue::Separate,
     .apply = TakeDecimalSeparator,
     .help = R"(use C as the decimal separator (default: the
locale's, else '.'))",
     .manual = R"roff(Use the character
.I C
as the decimal separator, in the input and in the report (default: the locale's, else
.RB ' . ').
It must be one character other than a digit, a blank, '+', '\-', 'E', 'e', ';' or '#'.)roff"},

    {.longName = "--plot",
     .apply = Set<&BatchOptions::plot>,
     .help = R"(draw each fit into an SVG picture beside its report:
the report's name with .svg (the input's name with
.svg when the report goes to standard output),
with the curves of the model(s) --model chooses)",
     .manual =
         R"roff(Draw each fit into an SVG picture beside its report: the report's name with the extension
.BR .svg ,
or the input's name with
.B .svg
when the report goes to standard output.
The picture shows the measured points and the model's curve for each temperature on
log-log axes, a legend, the input's name as its title, and R\(S2 and the largest
absolute difference in per cent.
With
.B \-\-model both
the Cross-WLF curves are drawn beside the second-order ones in long dashes, and a key above
each model's figures shows which line is which; with
.B \-\-model cross-wlf
the Cross-WLF curves are drawn alone, named in the key.
It is a self-contained SVG document, the same bytes on every run.)roff"},

    {.longName = "--plot",
     .valueName = "FILE",
     .value = OptionValue::AttachedOnly,
     .apply = TakePlotName,
     .help = "draw the fit into FILE; only with a single INPUT",
     .manual = R"roff(Draw the fit into
.IR FILE ;
only with a single
.IR INPUT .
This form is needed for standard input whose report goes to standard output.)roff"},

    {.longName = "--summary",
     .valueName = "FILE",
     .value = OptionValue::Separate,
     .apply = TakeSummary,
     .help = R"(write one tab-separated line of figures per INPUT,
in input order, to FILE ('-' for standard output))",
     .manual = R"roff(Write a table to
.I FILE
.RB ( \- " for standard output)"
after all inputs: a header line, then one tab-separated line per input in input order:
the input, its status
.RB ( ok
or the message), the number of measurements, A0, A1, A11, A2, A22 and A12 with 15
significant digits as in the report, R\(S2 and adjusted R\(S2 of ln eta, the residual
standard error of ln eta, the RMS and the largest absolute difference in per cent, and the
standard errors of the six coefficients.
An input that fails has its status and empty figures.
Numbers use the decimal separator, so a spreadsheet of the same locale reads them.)roff"},

    {.longName = "--stats",
     .apply = Set<&BatchOptions::stats>,
     .help = "show the figures of each fit on standard error",
     .manual = R"roff(Show the figures of each fit on standard error: those of the summary, and for each
coefficient its t value and 95% confidence interval, the row of the largest difference and
the 1-norm condition number of the centred normal matrix.
A figure the data leave undefined (R\(S2 when every viscosity is the same, t values when
every residual is zero) is shown as such.)roff"},

    {.longName = "--encoding",
     .valueName = "NAME",
     .value = OptionValue::Separate,
     .apply = TakeEncoding,
     .help = R"(store the report's degree sign in NAME: cp932, the
report's own encoding, or utf-8 (default: utf-8 for
a report to a UTF-8 terminal, else cp932))",
     .manual = R"roff(Store the report's degree sign in
.IR NAME :
.B cp932
(the report's own encoding) or
.BR utf\-8 ;
no other byte changes.
The default is
.B utf\-8
for a report written to a terminal whose locale is UTF-8
.RB ( \-\-stdout ", " "\-o \-"
or standard input), else
.BR cp932 .)roff"},

    {.longName = "--viscosity-unit",
     .valueName = "UNIT",
     .value = OptionValue::Separate,
     .apply = TakeViscosityUnit,
     .help = R"(the unit of the viscosities in the inputs: gf.s/cm2
(the default), Pa.s, mPa.s or P; they are converted
to the report's gf.s/cm2 (1 gf.s/cm2 = @PASCAL_SECONDS_PER_GF_S_CM2@ Pa.s))",
     .manual = R"roff(The unit of the viscosities in the inputs:
.B gf.s/cm2
(the default),
.BR Pa.s ,
.B mPa.s
or
.BR P .
They are converted on reading to the report's gf.s/cm2 with the exact factor
(1 gf.s/cm2 = @PASCAL_SECONDS_PER_GF_S_CM2@ Pa.s); the Cross\-WLF block is always in SI units.)roff"},

    {.longName = "--exclude-rows",
     .valueName = "LINES",
     .value = OptionValue::Separate,
     .apply = TakeExcludedRows,
     .help = R"(leave the measurements on LINES of each input out
of the fit, as in 3,17-19 (line numbers as messages
give them); the report is that of the input
without them)",
     .manual = R"roff(Leave the measurements on the lines
.I LINES
of each input out of the fit: line numbers and ranges of them separated by commas, as in
.BR 3,17\-19 ,
counted from 1 as messages count them, comments and blank lines included.
Each number or range must hold a measurement.
The option may be given more than once; an exclude column does the same from within the file.
The report is, byte for byte, that of the input without those lines; the figures of
.B \-\-stats
and the Cross\-WLF block count them and give their reasons.)roff"},

    {.longName = "--weights",
     .valueName = "MEANING",
     .value = OptionValue::Separate,
     .apply = TakeWeights,
     .help = R"(what each row's weight (a weight column, or 1/sd^2
from an sd column) weighs: relative (the default),
the squared difference of ln eta, or absolute, that
of eta, which weighs ln eta eta^2 times as much)",
     .manual = R"roff(What each row's weight, from a weight column or 1/sd\(S2 from an sd column, weighs:
.B relative
(the default) weighs the squared difference of ln eta, the relative difference the fits
minimise;
.B absolute
weighs the squared difference of eta itself, and so weighs that of ln eta eta\(S2 times as
much (eta \- fit is about eta (ln eta \- ln fit)).
Without a weight or sd column every weight is 1, so
.B \-\-weights absolute
alone fits the differences of eta.
Weights that are all 1 give the report of no weights, byte for byte.)roff"},

    {.longName = "--model",
     .valueName = "MODEL",
     .value = OptionValue::Separate,
     .apply = TakeModel,
     .help = R"(fit each input to second-order (the default: the
report alone), cross-wlf or both; cross-wlf and
both add the Cross-WLF block after the report)",
     .manual = R"roff(Fit each input to
.B second\-order
(the default: the report alone),
.B cross\-wlf
or
.BR both .
With cross\-wlf and both the Cross\-WLF block follows the report: n, tau* (Pa), D1 (Pa.s)
and A1 (and A2 when free) with standard errors and 95% intervals, D2 and a fixed A2, R\(S2
of ln eta, the residual standard error, the RMS and the largest difference in per cent, and
AICc (of both models with both).
The model is eta = eta0 / (1 + (eta0 g / tau*)^(1 \- n)) with
eta0 = D1 exp(\-A1 (T \- D2) / (A2 + T \- D2)), T in kelvin, fitted to ln eta by least
squares; pressure is not in the data, so D3 = 0 and T* = D2.
A Cross\-WLF fit that cannot be made writes no report and exits with 4.)roff"},

    {.longName = "--d2",
     .valueName = "KELVIN",
     .value = OptionValue::Separate,
     .apply = TakeD2,
     .help = R"(the Cross-WLF reference temperature D2, in kelvin
(needed for cross-wlf and both))",
     .manual = R"roff(The Cross\-WLF reference temperature D2, needed with cross\-wlf and both: a few
temperatures cannot pin it down.)roff"},

    {.longName = "--a2",
     .valueName = "KELVIN|free",
     .value = OptionValue::Separate,
     .apply = TakeA2,
     .help = R"(the Cross-WLF A2: fixed to KELVIN (default @DEFAULT_A2_KELVIN@)
or fitted with n, tau*, D1 and A1)",
     .manual = R"roff(Fix the Cross\-WLF A2 to
.I KELVIN
(default @DEFAULT_A2_KELVIN@), or fit it with the other parameters.)roff"},

    {.shortName = "-j",
     .longName = "--jobs",
     .valueName = "N",
     .value = OptionValue::Separate,
     .apply = TakeJobs,
     .help = R"(fit N inputs at the same time (default: one per
processor); reports, messages and exit status are
those of one input after the other)",
     .manual = R"roff(Fit
.I N
inputs at the same time (default: one per processor).
Reports, messages, their order and the exit status are those of fitting one input after
the other.)roff"},

    {.longName = "--files-from",
     .valueName = "LIST",
     .value = OptionValue::Separate,
     .apply = TakeFilesFrom,
     .help = R"(also fit the inputs named in the file LIST ('-' for
standard input), one name per line, after those
given as arguments)",
     .manual = R"roff(Also fit the inputs named in the file
.I LIST
.RB ( \- " for standard input),"
one name per line, after those given as arguments.)roff"},

    {.shortName = "-0",
     .longName = "--null",
     .apply = Set<&BatchOptions::nullSeparatedList>,
     .help = R"(the names in LIST end in a NUL byte, as
'find -print0' writes them, rather than in a line end)",
     .manual = R"roff(The names in
.I LIST
end in a NUL byte, as
.B find \-print0
writes them, rather than in a line end.)roff"},

    {.shortName = "-h",
     .longName = "--help",
     .apply = Set<&BatchOptions::help>,
     .help = "show this help and exit",
     .manual = "Show the help and exit."},

    {.longName = "--version",
     .apply = Set<&BatchOptions::version>,
     .help = "show the version and exit",
     .manual = "Show the version and exit."},
};

// ExitStatus holds a plain int because the table also lists the statuses of signals, which come
// from InterruptedStatus and not from ExitCode.
constexpr int Status(ExitCode code) {
    return static_cast<int>(code);
}

// Unlike the options' manual texts, these meanings are plain text: ManualExitStatusEntries escapes
// backslashes and shields a leading '.' or quote, so roff written here would be printed literally.
// It does not fill in @NAME@ either, so limits cannot be named that way as in the option rows. The
// entries appear in the manual in this order.
const ExitStatus exitStatusTable[] = {
    {Status(ExitCode::Success), "every report written"},
    {Status(ExitCode::BadUsage), "bad usage"},
    {Status(ExitCode::BadData), R"(bad data: too few or too many measurements, a malformed line, or a value
that is not a number above zero)"},
    {Status(ExitCode::NotSolvable),
     R"(a data set that cannot be solved (fewer than three different temperatures or
shear rates, or normal equations singular to working precision), or a
Cross-WLF fit that cannot be made)"},
    {Status(ExitCode::FloatingPointFault), "a floating-point fault in the fit"},
    {Status(ExitCode::IoFailure),
     R"(an input that cannot be read, a report that cannot be written, or a fit that
ran out of memory or whose process was killed)"},
    {InterruptedStatus(SIGINT), R"(interrupted by SIGINT: the run stops at once, removes its temporary files
and says how many inputs were done)"},
    {InterruptedStatus(SIGTERM), "interrupted by SIGTERM, likewise"},
};

} // namespace

// A const variable at namespace scope is normally private to its source file; the extern
// declaration in the included header is what lets other files link to this one. The text is plain,
// as in the table above, and ends without a line end.
const std::string_view ExitStatusNote =
    "With several inputs each is fitted on its own, and the highest status is returned.";

// The span takes its length from the array, so a new row needs no count changed. The array lives
// as long as the program, which lets FindOption hand out pointers to its rows.
std::span<const BatchOption> BatchOptionTable() {
    return optionTable;
}

// Like the option table, this can be kept by the caller for the whole run.
std::span<const ExitStatus> ExitStatusTable() {
    return exitStatusTable;
}

// A message may therefore name an option otherwise than the user typed it: '--output' without a
// value is reported as '-o', while '--summary', which has no short name, is reported in full. The
// view refers to the table's own text, not to a copy.
std::string_view ShownOptionName(const BatchOption& option) {
    return option.shortName.empty() ? option.longName : option.shortName;
}

} // namespace viscofit::batch

// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/BatchOptions.h"

#include "report/NumberConversions.h"

#include <algorithm>
#include <string_view>

namespace viscofit::batch {

using namespace viscofit::report;

namespace {

// The separator has to stand apart from everything else a number or a line can hold.
bool IsUsableSeparator(std::string_view text) {
    if (text.size() != 1)
        return false;
    const char c = text[0];
    const bool printable = c > ' ' && c < 0x7F;
    return printable && !(c >= '0' && c <= '9') &&
           std::string_view("+-Ee;#").find(c) == std::string_view::npos;
}

// The value of an option given as "--name=VALUE" or as "--name VALUE".
class ArgumentCursor {
public:
    explicit ArgumentCursor(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    bool Done() const { return next_ >= arguments_.size(); }
    const std::string& Take() { return arguments_[next_++]; }

    std::string ValueOf(std::string_view option, std::string_view argument) {
        if (const std::size_t equals = argument.find('='); equals != std::string_view::npos)
            return std::string(argument.substr(equals + 1));
        if (Done())
            throw UsageError("option '" + std::string(option) + "' needs a value");
        return Take();
    }

private:
    const std::vector<std::string>& arguments_;
    std::size_t next_ = 0;
};

ReportEncoding EncodingNamed(const std::string& name) {
    if (name == "cp932")
        return ReportEncoding::CodePage932;
    if (name == "utf-8")
        return ReportEncoding::Utf8;
    throw UsageError("the encoding must be 'cp932' or 'utf-8', not '" + name + "'");
}

constexpr unsigned MaxJobs = 1024;

unsigned JobsFrom(const std::string& text) {
    const bool digits = !text.empty() && text.size() <= 4 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const unsigned long jobs = digits ? std::stoul(text) : 0;
    if (jobs < 1 || jobs > MaxJobs)
        throw UsageError("the number of jobs must be a whole number from 1 to " + std::to_string(MaxJobs) +
                         ", not '" + text + "'");
    return static_cast<unsigned>(jobs);
}

ModelChoice ModelNamed(const std::string& name) {
    if (name == "second-order")
        return ModelChoice::SecondOrder;
    if (name == "cross-wlf")
        return ModelChoice::CrossWlf;
    if (name == "both")
        return ModelChoice::Both;
    throw UsageError("the model must be 'second-order', 'cross-wlf' or 'both', not '" + name + "'");
}

// A temperature in kelvin as the option gives it, with '.' as the decimal separator whatever the
// locale, as in a shell script.
double KelvinFrom(std::string_view option, const std::string& text) {
    long double kelvin = 0.0L;
    try {
        kelvin = ParseReal(text, '.');
    } catch (const ConversionError&) {
        kelvin = 0.0L;
    }
    if (!(kelvin > 0.0L && kelvin < 1e6L))
        throw UsageError("the value of '" + std::string(option) +
                         "' must be a temperature in kelvin above 0, not '" + text + "'");
    return static_cast<double>(kelvin);
}

bool Matches(std::string_view argument, std::string_view longName) {
    return argument == longName || (argument.starts_with(longName) && argument[longName.size()] == '=');
}

} // namespace

BatchOptions ParseBatchOptions(const std::vector<std::string>& arguments) {
    BatchOptions options;
    ArgumentCursor cursor(arguments);
    bool optionsEnded = false;
    while (!cursor.Done()) {
        const std::string& argument = cursor.Take();
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            options.inputs.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--stdout") {
            options.everyReportToStandardOutput = true;
        } else if (argument == "-o" || Matches(argument, "--output")) {
            if (options.output)
                throw UsageError("only one '-o' may be given");
            options.output = cursor.ValueOf("-o", argument == "-o" ? std::string_view() : argument);
            if (options.output->empty())
                throw UsageError("empty report name");
        } else if (Matches(argument, "--decimal-separator")) {
            const std::string value = cursor.ValueOf("--decimal-separator", argument);
            if (!IsUsableSeparator(value))
                throw UsageError("the decimal separator must be one character other than a digit, a blank, "
                                 "'+', '-', 'E', 'e', ';' or '#', not '" +
                                 value + "'");
            options.decimalSeparator = value[0];
        } else if (argument == "--plot") {
            options.plot = true;
        } else if (argument.starts_with("--plot=")) {
            options.plot = true;
            options.plotName = argument.substr(std::string_view("--plot=").size());
            if (options.plotName->empty())
                throw UsageError("empty plot name");
        } else if (Matches(argument, "--summary")) {
            options.summary = cursor.ValueOf("--summary", argument);
            if (options.summary->empty())
                throw UsageError("empty summary name");
        } else if (argument == "--stats") {
            options.stats = true;
        } else if (Matches(argument, "--encoding")) {
            options.encoding = EncodingNamed(cursor.ValueOf("--encoding", argument));
        } else if (argument == "-j" || Matches(argument, "--jobs")) {
            options.jobs = JobsFrom(cursor.ValueOf("-j", argument == "-j" ? std::string_view() : argument));
        } else if (argument.starts_with("-j")) {
            options.jobs = JobsFrom(argument.substr(2));
        } else if (Matches(argument, "--files-from")) {
            if (options.filesFrom)
                throw UsageError("only one '--files-from' may be given");
            options.filesFrom = cursor.ValueOf("--files-from", argument);
            if (options.filesFrom->empty())
                throw UsageError("empty list name");
        } else if (Matches(argument, "--model")) {
            options.model = ModelNamed(cursor.ValueOf("--model", argument));
        } else if (Matches(argument, "--viscosity-unit")) {
            options.viscosityUnit = ViscosityUnitNamed(cursor.ValueOf("--viscosity-unit", argument));
        } else if (Matches(argument, "--d2")) {
            options.d2Kelvin = KelvinFrom("--d2", cursor.ValueOf("--d2", argument));
        } else if (Matches(argument, "--a2")) {
            const std::string value = cursor.ValueOf("--a2", argument);
            options.a2Free = value == "free";
            options.a2Kelvin.reset();
            if (!options.a2Free)
                options.a2Kelvin = KelvinFrom("--a2", value);
        } else if (argument == "-0" || argument == "--null") {
            options.nullSeparatedList = true;
        } else {
            throw UsageError("unknown option '" + argument + "'");
        }
    }
    if (options.help || options.version)
        return options;
    if (options.inputs.empty() && !options.filesFrom)
        throw UsageError("no input given");
    if (options.output && options.everyReportToStandardOutput)
        throw UsageError("'-o' and '--stdout' exclude each other");
    if (options.model != ModelChoice::SecondOrder && !options.d2Kelvin)
        throw UsageError("the Cross-WLF model needs '--d2 KELVIN', its reference temperature D2 (often the "
                         "glass transition temperature), which a few temperatures cannot pin down");
    return options;
}

const char* const BatchHelpText =
    R"(Usage: viscofit-batch [OPTION]... INPUT...
  or:  viscofit-batch [OPTION]... --files-from LIST [INPUT]...
Fits each INPUT by least squares to
  ln eta = A0 + A1 ln g + A11 (ln g)^2 + A2 T + A22 T^2 + A12 T ln g
and writes the same report as the viscofit window program (for more than 40
measurements, the same layout with one line for each).

An INPUT is a text file ('-' for standard input) with one measurement per line: the
viscosity (gf.s/cm2), the shear rate (1/s) and the temperature (degrees C), separated by
tabs, semicolons or blanks, and by commas unless the decimal separator is a comma.
Blank lines, lines starting with '#' and a first line of column names are skipped.
Each input needs 8 to 100000 measurements, and a field holds at most 255 bytes; a line
longer than 4096 bytes that is not a comment is refused without reading it further.

The report of INPUT goes beside it, its extension replaced by .txt (NAME.txt becomes
NAME.report.txt); the report of standard input goes to standard output. A report file
appears whole or not at all: it is written under a temporary name in its folder and
then renamed, and a report it replaces stays as it was when writing fails. So do the
plots and the summary. A report's name holds at most 255 bytes, and each folder or file
name in it no more than the file system allows (255 bytes on most); a longer name fails
its input only. A report, plot or summary is not written to a pipe, a socket or a block
device, nor through a symbolic link to nothing, nor through a link in a shared folder
(sticky and writable by all, such as /tmp) that neither its user nor the folder's owner made.

Options:
  -o, --output FILE            write the report to FILE ('-' for standard output);
                               only with a single INPUT
      --stdout                 write every report to standard output
      --decimal-separator C    use C as the decimal separator (default: the
                               locale's, else '.')
      --plot                   draw each fit into an SVG picture beside its report:
                               the report's name with .svg (the input's name with
                               .svg when the report goes to standard output),
                               with the curves of the model(s) --model chooses
      --plot=FILE              draw the fit into FILE; only with a single INPUT
      --summary FILE           write one tab-separated line of figures per INPUT,
                               in input order, to FILE ('-' for standard output)
      --stats                  show the figures of each fit on standard error
      --encoding NAME          store the report's degree sign in NAME: cp932, the
                               report's own encoding, or utf-8 (default: utf-8 for
                               a report to a UTF-8 terminal, else cp932)
      --viscosity-unit UNIT    the unit of the viscosities in the inputs: gf.s/cm2
                               (the default), Pa.s, mPa.s or P; they are converted
                               to the report's gf.s/cm2 (1 gf.s/cm2 = 98.0665 Pa.s)
      --model MODEL            fit each input to second-order (the default: the
                               report alone), cross-wlf or both; cross-wlf and
                               both add the Cross-WLF block after the report
      --d2 KELVIN              the Cross-WLF reference temperature D2, in kelvin
                               (needed for cross-wlf and both)
      --a2 KELVIN|free         the Cross-WLF A2: fixed to KELVIN (default 51.6)
                               or fitted with n, tau*, D1 and A1
  -j, --jobs N                 fit N inputs at the same time (default: one per
                               processor); reports, messages and exit status are
                               those of one input after the other
      --files-from LIST        also fit the inputs named in the file LIST ('-' for
                               standard input), one name per line, after those
                               given as arguments
  -0, --null                   the names in LIST end in a NUL byte, as
                               'find -print0' writes them, rather than in a line end
  -h, --help                   show this help and exit
      --version                show the version and exit

The figures are those of the regression of ln eta: R2 and adjusted R2, the
residual standard error, the RMS and the largest absolute difference in per cent
of the viscosity (as the report prints them), and for each coefficient its
standard error, t value and 95% confidence interval.

The Cross-WLF model, eta = eta0 / (1 + (eta0 g / tau*)^(1 - n)) with
eta0 = D1 exp(-A1 (T - D2) / (A2 + T - D2)), T in kelvin, is fitted to ln eta by
least squares. Its block, in SI units, gives n, tau* (Pa), D1 (Pa.s) and A1 (and
A2 when free) with standard errors and 95% intervals, D2 and a fixed A2, R2 of
ln eta, the residual standard error, the RMS and largest difference in per cent,
and AICc (of both models with 'both'). A Cross-WLF fit that cannot be made (too
few temperatures, a parameter that runs to its bound, no convergence) writes no
report and exits with 4 and a message that says what to try.

Exit status:
  0  every report written
  2  bad usage
  3  bad data: too few or too many measurements, a malformed line, or a value
     that is not a number above zero
  4  a data set that cannot be solved (fewer than three different temperatures or
     shear rates, or normal equations singular to working precision), or a
     Cross-WLF fit that cannot be made
  5  a floating-point fault in the fit
  6  an input that cannot be read, a report that cannot be written, or a fit that
     ran out of memory or whose process was killed
  130  interrupted by SIGINT: the run stops at once, removes its temporary files
     and says how many inputs were done
  143  interrupted by SIGTERM, likewise
With several inputs each is fitted on its own, and the highest status is returned.
)";

} // namespace viscofit::batch

// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/BatchHelp.h"

#include "batch/BatchOptionTable.h"

#include <string_view>

namespace viscofit::batch {

namespace {

// Builds the text shown for --help from fixed prose and from the tables of options and exit
// statuses. BatchHelpText joins the parts in order: usage, options, figures, exit statuses and a
// closing note. For each option, OptionHeading makes the left column and OptionLines sets the
// description beside or below it. The @NAME@ marks in this prose are left to FillInValues, so the
// limits are not written out here.
const std::string_view Usage = R"(Usage: viscofit-batch [OPTION]... INPUT...
  or:  viscofit-batch [OPTION]... --files-from LIST [INPUT]...
Fits each INPUT by least squares to
  ln eta = A0 + A1 ln g + A11 (ln g)^2 + A2 T + A22 T^2 + A12 T ln g
and writes the same report as the viscofit window program (for more than @WINDOW_ROWS@
measurements, the same layout with one line for each).

An INPUT is a text file ('-' for standard input) with one measurement per line: the
viscosity (gf.s/cm2), the shear rate (1/s) and the temperature (degrees C), separated by
tabs, semicolons or blanks, and by commas unless the decimal separator is a comma.
Blank lines, lines starting with '#' and a first line of column names are skipped.
Each input needs @MINIMUM_ROWS@ to @MAXIMUM_ROWS@ measurements, and a field holds at most @FIELD_BYTES@ bytes; a line
longer than @LINE_BYTES@ bytes that is not a comment is refused without reading it further.

The report of INPUT goes beside it, its extension replaced by .txt (NAME.txt becomes
NAME.report.txt); the report of standard input goes to standard output. A report file
appears whole or not at all: it is written under a temporary name in its folder and
then renamed, and a report it replaces stays as it was when writing fails. So do the
plots and the summary. A report's name holds at most @REPORT_NAME_BYTES@ bytes, and each folder or file
name in it no more than the file system allows (255 bytes on most); a longer name fails
its input only. A report, plot or summary is not written to a pipe, a socket or a block
device, nor through a symbolic link to nothing, nor through a link in a shared folder
(sticky and writable by all, such as /tmp) that neither its user nor the folder's owner made.
)";

// Appended without FillInValues, unlike the usage and the options' help, so this text must hold no
// @NAME@ marks.
const std::string_view Figures = R"(The figures are those of the regression of ln eta: R2 and adjusted R2, the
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
)";

// Where an option's description starts.
constexpr std::size_t DescriptionColumn = 31;
// Where the second and later lines of an exit status's meaning start.
constexpr std::size_t MeaningIndent = 5;

// text with every line after the first indented.
std::string Indented(std::string_view text, std::size_t indent) {
    std::string indented;
    // The indent follows each line break, even one that ends the text, so a text that ends in a
    // line break would leave trailing blanks.
    for (const char c : text) {
        indented += c;
        if (c == '\n')
            indented.append(indent, ' ');
    }
    return indented;
}

std::string OptionHeading(const BatchOption& option) {
    // Four blanks take the place of a two-character short name with its comma and blank, so that
    // the long names line up.
    std::string heading = option.shortName.empty() ? "    " : std::string(option.shortName) + ", ";
    heading += option.longName;
    // A separate value reads "--name VALUE", an attached one "--name=VALUE". For other kinds
    // valueName follows the long name directly, so a sign or bracket it needs must already be in
    // it.
    if (option.value == OptionValue::Separate)
        heading += ' ';
    else if (option.value == OptionValue::AttachedOnly)
        heading += '=';
    return heading += option.valueName;
}

std::string OptionLines(const BatchOption& option) {
    std::string lines = "  " + OptionHeading(option);
    // At least two blanks part heading and description. With its two leading blanks, a heading
    // line of 29 characters still fits beside the description (29 + 2 = 31); from 30 on the
    // description starts on a line of its own.
    if (lines.size() + 2 > DescriptionColumn)
        lines += '\n' + std::string(DescriptionColumn, ' ');
    else
        lines.resize(DescriptionColumn, ' ');
    // Values are filled in before indenting, so a line break inside a filled-in value is indented
    // too.
    return lines + Indented(FillInValues(option.help), DescriptionColumn) + '\n';
}

} // namespace

std::string BatchHelpText() {
    // Usage already ends its last line, so this line break leaves an empty line before the
    // heading.
    std::string text = FillInValues(Usage) + "\nOptions:\n";
    for (const BatchOption& option : BatchOptionTable())
        text += OptionLines(option);
    text += '\n';
    text += Figures;
    text += "\nExit status:\n";
    // The first line of a meaning starts after two blanks, one digit and two blanks, the 5 of
    // MeaningIndent; a status of two digits would no longer line up.
    for (const ExitStatus& status : ExitStatusTable())
        text += "  " + std::to_string(status.status) + "  " + Indented(status.meaning, MeaningIndent) + '\n';
    return text += std::string(ExitStatusNote) + '\n';
}

} // namespace viscofit::batch

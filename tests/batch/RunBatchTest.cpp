// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/batch/BatchTestSupport.h"

#include <algorithm>
#include <filesystem>

using namespace viscofit::report;
using namespace viscofit::batch;

namespace {

namespace fs = std::filesystem;

// The report name is the input name with its extension replaced, and a run that succeeds prints
// nothing on either stream.
TEST_F(BatchTest, DefaultDataSetGivesTheWindowsReport) {
    WriteBytes("data.csv", DefaultDataText());
    const BatchRun run = Run({"data.csv"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes("data.txt"), ExpectedDefaultReport());
}

// Standard input has no file name to derive a report name from, so the report goes to standard
// output.
TEST_F(BatchTest, StandardInputReportsToStandardOutput) {
    const BatchRun run = Run({"-"}, DefaultDataText());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, ExpectedDefaultReport());
}

TEST_F(BatchTest, OutputOptionNamesTheReport) {
    WriteBytes("data.csv", DefaultDataText());
    fs::create_directory("out");
    EXPECT_EQ(Run({"-o", "out/fit.txt", "data.csv"}).exitCode, 0);
    EXPECT_EQ(Run({"--output=out/fit2.txt", "data.csv"}).exitCode, 0);
    EXPECT_EQ(ReadBytes("out/fit.txt"), ExpectedDefaultReport());
    EXPECT_EQ(ReadBytes("out/fit2.txt"), ExpectedDefaultReport());
    // The given name takes the place of the default one; no second report is written beside the
    // input.
    EXPECT_FALSE(fs::exists("data.txt"));

    const BatchRun toStandardOutput = Run({"-o", "-", "data.csv"});
    EXPECT_EQ(toStandardOutput.exitCode, 0);
    EXPECT_EQ(toStandardOutput.out, ExpectedDefaultReport());
}

TEST_F(BatchTest, ReportReplacesAnOlderOne) {
    WriteBytes("data.csv", DefaultDataText());
    // If the old file were overwritten without being cut to length, any x beyond the end of the
    // new report would remain and the comparison would fail.
    WriteBytes("data.txt", std::string(5000, 'x'));
    EXPECT_EQ(Run({"data.csv"}).exitCode, 0);
    EXPECT_EQ(ReadBytes("data.txt"), ExpectedDefaultReport());
}

// The text must not be empty, as pop_back on an empty string is undefined.
std::string WithoutLastByte(std::string text) {
    text.pop_back();
    return text;
}

// Ways a spreadsheet or an editor writes the same three columns.
struct LayoutCase {
    const char* name;
    std::string text;
};

// Each text holds the default measurements, so one expected report serves all cases. Trailing
// separators make empty fields after the third column, and a line of nothing but separators counts
// as blank. In the comments case, insert indents only the first data line. The last case drops the
// final CR, leaving the last line without an end.
const LayoutCase layoutCases[] = {
    {"tabs", DefaultDataText("\t")},
    {"runs of blanks", DefaultDataText("   ")},
    {"semicolons with blanks around them", DefaultDataText(" ; ")},
    {"commas", DefaultDataText(",")},
    {"spreadsheet paste: BOM, CR LF, column names, trailing tabs",
     "\xEF\xBB\xBFViscosity\tShear rate\tTemperature\r\n" + DefaultDataText("\t", "\t\r\n")},
    {"semicolons with column names and trailing separators",
     "eta [gf.s/cm2];gamma [1/s];T [C];;\n" + DefaultDataText(";", ";;\n") + ";;;\n"},
    {"comments, blank lines and leading blanks",
     "# run 12\n\n   # three temperatures\n" + DefaultDataText(" ").insert(0, "  ") + "\n \t\n# end"},
    {"lone CR line ends, none after the last line", WithoutLastByte(DefaultDataText("\t", "\r"))},
};

TEST_F(BatchTest, CommonLayoutsGiveTheSameReport) {
    for (const LayoutCase& c : layoutCases) {
        WriteBytes("data.csv", c.text);
        const BatchRun run = Run({"data.csv"});
        EXPECT_EQ(run.exitCode, 0) << c.name;
        EXPECT_EQ(run.err, "") << c.name;
        EXPECT_EQ(ReadBytes("data.txt"), ExpectedDefaultReport()) << c.name;
        // Without this, a layout that produced no report would pass on the file of the case before
        // it.
        fs::remove("data.txt");
    }
}

// The default report as written with a decimal comma: every number of lines 5 on.
std::string WithDecimalComma(std::string report) {
    std::size_t pos = 0;
    for (int line = 1; line < 5; ++line)
        pos = report.find('\n', pos) + 1;
    std::replace(report.begin() + static_cast<std::ptrdiff_t>(pos), report.end(), '.', ',');
    return report;
}

TEST_F(BatchTest, DecimalCommaReadsAndWritesCommas) {
    std::string text = DefaultDataText(";");
    // The fields are separated by semicolons, so every comma in the text is a decimal one after
    // this.
    std::replace(text.begin(), text.end(), '.', ',');
    // The hex escape ends at the t because that is no hex digit; a letter from a to f there would
    // be read as part of it.
    WriteBytes("data.csv", "Viskosit\xC3\xA4t;Schergeschwindigkeit;Temperatur\n" + text);
    const BatchRun run = Run({"--decimal-separator", ",", "data.csv"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadBytes("data.txt"), WithDecimalComma(ExpectedDefaultReport()));

    // A comma is a decimal separator here and no field separator: "2,44 100,0" is two fields.
    WriteBytes("blanks.csv", "2,44 100,0\n");
    EXPECT_EQ(Run({"--decimal-separator=,", "blanks.csv"}).err,
              "viscofit-batch: blanks.csv:1: Input data is not correct! "
              "(2 fields where viscosity, shear rate and temperature are expected)\n");
}

TEST_F(BatchTest, DecimalSeparatorComesFromTheEnvironment) {
    std::string text = DefaultDataText(";");
    std::replace(text.begin(), text.end(), '.', ',');
    // No option is given here; the separator comes in through the third argument of Run and works
    // on both reading and writing, as --decimal-separator does.
    const BatchRun run = Run({"-"}, text, {.decimalSeparator = ','});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, WithDecimalComma(ExpectedDefaultReport()));
}

TEST_F(BatchTest, SeveralInputsAreFittedAloneAndTheWorstStatusIsReturned) {
    std::string unsolvable;
    // Gives ten rows from "1.0 1 280" to "1.9 1 289". That is more than the 8 measurements needed,
    // so the count passes and the fit fails on the single shear rate.
    for (int i = 0; i < 10; ++i)
        unsolvable += "1." + std::to_string(i) + " 1 " + std::to_string(280 + i) + "\n";
    WriteBytes("good.csv", DefaultDataText());
    WriteBytes("unsolvable.csv", unsolvable);
    WriteBytes("short.csv", "1 2 3\n");
    WriteBytes("again.dat", DefaultDataText(";"));

    const BatchRun run = Run({"good.csv", "unsolvable.csv", "short.csv", "again.dat"});
    // The statuses in input order are 0, 4, 3 and 0. The result is the highest of them, neither
    // the first failure nor the last input.
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_EQ(run.err, "viscofit-batch: unsolvable.csv: This case can not be solved! "
                       "(needs at least three different shear rates; found 1: measure at more shear rates)\n"
                       "viscofit-batch: short.csv: Number of data set is not enough! "
                       "(1 measurement, at least 8 are needed)\n");
    // Failures before and after it do not keep a good input from getting its report, and a failed
    // input leaves no report file.
    EXPECT_EQ(ReadBytes("good.txt"), ExpectedDefaultReport());
    EXPECT_EQ(ReadBytes("again.txt"), ExpectedDefaultReport());
    EXPECT_FALSE(fs::exists("unsolvable.txt"));
    EXPECT_FALSE(fs::exists("short.txt"));

    // Without the unsolvable input, the short one decides the status.
    EXPECT_EQ(Run({"good.csv", "short.csv"}).exitCode, 3);
}

TEST_F(BatchTest, EveryReportToStandardOutput) {
    WriteBytes("a.csv", DefaultDataText());
    WriteBytes("b.csv", DefaultDataText(" "));
    // The "-" is read in its place among the files. All three inputs hold the same measurements,
    // so the output is the same report three times with nothing between.
    const BatchRun run = Run({"--stdout", "a.csv", "-", "b.csv"}, DefaultDataText(";"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, ExpectedDefaultReport() + ExpectedDefaultReport() + ExpectedDefaultReport());
    EXPECT_FALSE(fs::exists("a.txt"));
    EXPECT_FALSE(fs::exists("b.txt"));
}

TEST_F(BatchTest, FailedWriteToStandardOutputIsAnIoFailure) {
    BatchRun run{};
    {
        // The report is written to the standard output of the process and not to the stream out,
        // which is why this redirection makes the write fail.
        StandardOutputRedirect full("/dev/full");
        std::istringstream in(DefaultDataText());
        std::ostringstream out;
        std::ostringstream err;
        // Values in braces are evaluated from left to right, so RunBatch has finished before out
        // and err are read. With parentheses, that order would not be guaranteed.
        run = {RunBatch({"-"}, in, out, err), out.str(), err.str()};
    }
    EXPECT_EQ(run.exitCode, 6);
    EXPECT_EQ(run.err, "viscofit-batch: (standard output): I/O エラー (112): No space left on device\n");
}

TEST_F(BatchTest, HelpAndVersion) {
    const BatchRun help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Only fragments of the help are compared, so its other lines can change without touching this
    // test.
    EXPECT_NE(help.out.find("Usage: viscofit-batch [OPTION]... INPUT..."), std::string::npos);
    EXPECT_NE(help.out.find("  6  an input that cannot be read"), std::string::npos);
    const BatchRun version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The rest of the version after "1." is left open; a new major version needs a change here.
    EXPECT_TRUE(version.out.starts_with("viscofit-batch 1.")) << version.out;
}

} // namespace

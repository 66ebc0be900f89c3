// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/batch/BatchTestSupport.h"

#include <algorithm>
#include <filesystem>

using namespace viscofit::report;
using namespace viscofit::batch;

namespace {

namespace fs = std::filesystem;

// The newline at the end of the text does not give an extra empty line, so a summary of one input
// counts as two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Every tab ends a field and the rest of the line is the last one, empty or not. Failed inputs
// leave their columns empty, and dropping those would upset the column count.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

// The count for the second-order model alone, which these tests use; the last column has index 19.
constexpr std::size_t SummaryColumns = 20;

TEST_F(BatchTest, FiguresLeaveTheReportAsItIs) {
    WriteBytes("data.csv", DefaultDataText());
    const BatchRun run = Run({"--plot", "--stats", "--summary", "table.tsv", "data.csv"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadBytes("data.txt"), ExpectedDefaultReport());
    EXPECT_TRUE(ReadBytes("data.svg").starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    // The 18 measurements less the 6 coefficients leave 12 degrees of freedom.
    EXPECT_NE(run.err.find("viscofit-batch: data.csv: 18 measurements, 12 degrees of freedom\n  R² 0.998988"),
              std::string::npos)
        << run.err;
    const auto lines = Lines(ReadBytes("table.tsv"));
    ASSERT_EQ(lines.size(), 2u);
    const auto header = Fields(lines[0]);
    const auto fields = Fields(lines[1]);
    ASSERT_EQ(header.size(), SummaryColumns);
    ASSERT_EQ(fields.size(), SummaryColumns);
    // The first three columns are the input, its status and the number of measurements; the six
    // coefficients start at index 3.
    EXPECT_EQ(header[3], "A0");
    // The coefficients as the report prints them.
    EXPECT_EQ((std::vector<std::string>(fields.begin(), fields.begin() + 9)),
              (std::vector<std::string>{"data.csv", "ok", "18", "-9.36100552124071", "-0.171328398100966",
                                        "-0.060642982774343", "0.110169235242545", "-0.000278052684764381",
                                        "0.00255509935621912"}));
}

// docs/batch.md shows this picture of the README's sample; it has to be what the program draws.
TEST_F(BatchTest, DocumentedPlotIsTheProgramsOwn) {
    WriteBytes("sample12.dat", "# sample 12, cone and plate\n"
                               "viscosity   shear-rate   temperature\n"
                               "2.44 100 280\n1.17 3000 280\n0.31 30000 280\n"
                               "2.08 100 285\n1.03 3000 285\n0.168 60000 285\n"
                               "1.64 100 290\n0.653 6000 290\n0.105 100000 290\n");
    ASSERT_EQ(Run({"--plot", "sample12.dat"}).exitCode, 0);
    // The comparison is byte for byte, so any change to how plots are drawn needs the picture in
    // docs renewed.
    EXPECT_EQ(ReadBytes("sample12.svg"), ReadBytes(VISCOFIT_TEST_DATA "/../../docs/sample12.svg"))
        << "run viscofit-batch --plot on the README's sample12.dat and copy sample12.svg to docs/";
}

// Inputs 7, 257, 507 and 757 hold a single measurement, and the last input does not exist.
// Failures thus fall between good inputs, and each must keep its place in the table.
TEST_F(BatchTest, SummaryHasOneLinePerInputInInputOrder) {
    // Four worker processes, so that the order is not simply that of one loop.
    std::vector<std::string> arguments = {"-j", "4", "--summary", "-"};
    for (int i = 0; i < 999; ++i) {
        const std::string name = "in" + std::to_string(i) + ".dat";
        WriteBytes(name, i % 250 == 7 ? "1 2 3\n" : DefaultDataText());
        arguments.push_back(name);
    }
    arguments.push_back("missing.dat");
    const BatchRun run = Run(arguments);
    EXPECT_EQ(run.exitCode, 6);
    const auto lines = Lines(run.out);
    // The header, 999 inputs and the missing one make 1001 lines.
    ASSERT_EQ(lines.size(), 1001u);
    for (int i = 0; i < 999; ++i) {
        const auto fields = Fields(lines[static_cast<std::size_t>(i) + 1]);
        ASSERT_EQ(fields.size(), SummaryColumns) << lines[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(fields[0], "in" + std::to_string(i) + ".dat");
        if (i % 250 == 7) {
            EXPECT_EQ(fields[1], "Number of data set is not enough! (1 measurement, at least 8 are needed)");
            // Joined, the three fields are empty only if each of them is: the count, the first
            // coefficient and the last column.
            EXPECT_EQ(fields[2] + fields[3] + fields[19], "");
        } else {
            EXPECT_EQ(fields[1], "ok");
        }
    }
    EXPECT_EQ(Fields(lines.back())[0], "missing.dat");
    EXPECT_NE(Fields(lines.back())[1], "ok");
}

TEST_F(BatchTest, SummaryUsesTheDecimalSeparator) {
    std::string text = DefaultDataText();
    // Only the decimal points are changed, so the input uses the same separator that the option
    // names and the summary has to show.
    std::replace(text.begin(), text.end(), '.', ',');
    WriteBytes("data.csv", text);
    const BatchRun run = Run({"--decimal-separator", ",", "--summary", "-", "data.csv"});
    // The at call throws when the line is missing, where an index would read past the end.
    const auto fields = Fields(Lines(run.out).at(1));
    EXPECT_EQ(fields[3], "-9,36100552124071");
    EXPECT_EQ(fields[9].find('.'), std::string::npos);
}

// A bare '--plot' puts the picture beside the report, under its name with .svg, or under the
// input's name when the report goes to standard output. '--plot=NAME' is taken as it stands, so
// "-.svg" is an ordinary file.
TEST_F(BatchTest, PlotNames) {
    WriteBytes("data.csv", DefaultDataText());
    fs::create_directory("out");
    EXPECT_EQ(Run({"--plot", "-o", "out/fit.txt", "data.csv"}).exitCode, 0);
    EXPECT_TRUE(fs::exists("out/fit.svg"));
    EXPECT_EQ(Run({"--plot=out/named.svg", "data.csv"}).exitCode, 0);
    EXPECT_TRUE(fs::exists("out/named.svg"));
    EXPECT_EQ(Run({"--plot", "--stdout", "data.csv"}).exitCode, 0);
    EXPECT_TRUE(fs::exists("data.svg"));
    EXPECT_EQ(Run({"--plot=-.svg", "-"}, DefaultDataText()).exitCode, 0);
    EXPECT_TRUE(fs::exists("-.svg"));

    // A plot that cannot be written fails its input, and the report stays written.
    const BatchRun failed = Run({"--plot=missing/x.svg", "--summary", "-", "-o", "kept.txt", "data.csv"});
    // The folder "missing" does not exist, so only the plot fails. The report is already complete
    // by then, but the summary counts the input as failed: the error's text is its status, and its
    // figures stay empty.
    EXPECT_EQ(failed.exitCode, 6);
    EXPECT_EQ(ReadBytes("kept.txt"), ExpectedDefaultReport());
    const auto fields = Fields(Lines(failed.out).at(1));
    EXPECT_NE(fields[1], "ok");
    EXPECT_NE(fields[1], "");
    EXPECT_TRUE(failed.err.starts_with("viscofit-batch: missing/x.svg: " + fields[1])) << failed.err;
    EXPECT_EQ(fields[2], "");

    // Three refusals before anything is written: standard input has no name to derive a plot's
    // from, one named plot cannot serve two inputs, and the plot of data.csv would replace
    // data.svg, itself an input of the run.
    EXPECT_EQ(Run({"--plot", "-"}, DefaultDataText()).exitCode, 2);
    EXPECT_EQ(Run({"--plot=a.svg", "data.csv", "other.csv"}).exitCode, 2);
    WriteBytes("data.svg", "kept");
    EXPECT_EQ(Run({"--plot", "data.csv", "data.svg"}).exitCode, 2);
    EXPECT_EQ(ReadBytes("data.svg"), "kept");
}

// The four names are the input, the input spelled differently, and the report and plot that this
// run would write. "./data.csv" shows that comparing the names as text would not be enough.
TEST_F(BatchTest, SummaryNeverReplacesAnInputOrAReport) {
    WriteBytes("data.csv", DefaultDataText());
    for (const char* summary : {"data.csv", "./data.csv", "data.txt", "data.svg"}) {
        const BatchRun run = Run({"--plot", "--summary", summary, "data.csv"});
        EXPECT_EQ(run.exitCode, 2) << summary;
        EXPECT_NE(run.err.find("the summary"), std::string::npos) << run.err;
    }
    EXPECT_EQ(ReadBytes("data.csv"), DefaultDataText());
    // The clash is found before the first fit, so no report is left behind either.
    EXPECT_FALSE(fs::exists("data.txt"));
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/batch/BatchTestSupport.h"

#include "batch/BatchJobs.h"

#include <filesystem>

using namespace viscofit::report;
using namespace viscofit::batch;

namespace {

namespace fs = std::filesystem;

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* problem; // the first line of standard error after "viscofit-batch: "
};

// Each row holds one mistake and must end in exit code 2. Names such as other.csv or a.txt are
// never created, so the complaint about the usage has to come before any about a missing file. The
// last rows depend on default report names: data.csv and data.dat both lead to data.txt, which is
// itself an input in "report over another input".
const UsageCase usageCases[] = {
    {"no input", {}, "no input given"},
    {"unknown option", {"--frobnicate", "data.csv"}, "unknown option '--frobnicate'"},
    {"-o without a value", {"data.csv", "-o"}, "option '-o' needs a value"},
    {"-o twice", {"-o", "a.txt", "-o", "b.txt", "data.csv"}, "only one '-o' may be given"},
    {"-o with two inputs",
     {"-o", "fit.txt", "data.csv", "other.csv"},
     "'-o' names the report of a single input"},
    {"-o with --stdout", {"-o", "fit.txt", "--stdout", "data.csv"}, "'-o' and '--stdout' exclude each other"},
    {"empty report name", {"-o", "", "data.csv"}, "empty report name"},
    {"empty input name", {""}, "empty input name"},
    {"separator of two characters",
     {"--decimal-separator", ",,", "data.csv"},
     "the decimal separator must be one character other than a digit, a blank, '+', '-', 'E', 'e', ';' or "
     "'#', "
     "not ',,'"},
    {"digit as separator",
     {"--decimal-separator=5", "data.csv"},
     "the decimal separator must be one character other than a digit, a blank, '+', '-', 'E', 'e', ';' or "
     "'#', "
     "not '5'"},
    {"unknown encoding",
     {"--encoding", "latin1", "data.csv"},
     "the encoding must be 'cp932' or 'utf-8', not 'latin1'"},
    {"--encoding without a value", {"data.csv", "--encoding"}, "option '--encoding' needs a value"},
    {"standard input twice", {"-", "-"}, "standard input ('-') can be read only once"},
    {"standard input as list and input",
     {"--files-from", "-", "-"},
     "standard input ('-') can be read only once"},
    {"--files-from twice",
     {"--files-from", "a", "--files-from", "b"},
     "only one '--files-from' may be given"},
    {"no jobs", {"-j", "0", "data.csv"}, "the number of jobs must be a whole number from 1 to 1024, not '0'"},
    {"jobs not a number", {"--jobs=two", "data.csv"}, "the number of jobs must be a whole number"},
    {"report over its own input",
     {"-o", "./data.csv", "data.csv"},
     "the report ./data.csv would replace the input data.csv"},
    {"report over another input",
     {"data.csv", "data.txt"},
     "the report data.txt would replace the input data.txt"},
    {"rows to exclude backwards",
     {"--exclude-rows", "3,19-17", "data.csv"},
     "the rows to exclude must be line numbers from 1 and ranges of them, as in '3,17-19', not '3,19-17'"},
    {"row 0 to exclude", {"--exclude-rows", "0", "data.csv"}, "the rows to exclude must be line numbers"},
    {"empty item among the rows to exclude",
     {"--exclude-rows", "3,,4", "data.csv"},
     "the rows to exclude must"},
    {"unknown weights",
     {"--weights", "inverse", "data.csv"},
     "the weights must be 'relative' or 'absolute', not 'inverse'"},
    {"two inputs, one report",
     {"data.csv", "data.dat"},
     "the inputs data.csv and data.dat would both write the report data.txt"},
};

// Runs every row against the same three files. Nothing is reset between rows, so a run that wrote
// a report would also spoil the rows after it.
TEST_F(BatchTest, BadUsageFitsNothing) {
    WriteBytes("data.csv", DefaultDataText());
    WriteBytes("data.dat", DefaultDataText());
    // This is an input in one row and the default report of data.csv in others. Because it holds
    // known text, a run that went on to fit data.csv despite the bad usage would show up as a
    // changed file.
    WriteBytes("data.txt", DefaultDataText());
    for (const UsageCase& c : usageCases) {
        const BatchRun run = Run(c.arguments, DefaultDataText());
        EXPECT_EQ(run.exitCode, 2) << c.name;
        // Only the start is compared, so a row may give a shortened message, as "the rows to
        // exclude must" does.
        EXPECT_TRUE(run.err.starts_with("viscofit-batch: " + std::string(c.problem)))
            << c.name << ": " << run.err;
        EXPECT_TRUE(run.err.ends_with("\nTry 'viscofit-batch --help' for more information.\n")) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_EQ(ReadBytes("data.txt"), DefaultDataText()) << c.name;
    }
}

// The names link.txt and data.csv differ as text, so the clash shows only once the link is
// followed. Without that check the report would replace the data it was made from.
TEST_F(BatchTest, ReportIsNeverWrittenOverItsInputThroughALink) {
    WriteBytes("data.csv", DefaultDataText());
    fs::create_symlink("data.csv", "link.txt");
    EXPECT_EQ(Run({"-o", "link.txt", "data.csv"}).exitCode, 2);
    EXPECT_EQ(ReadBytes("data.csv"), DefaultDataText());
}

// The inputs are looked up by identity only once a report is found to exist: here the second.
TEST_F(BatchTest, ReportReachingAnInputUnderAnotherNameIsFoundAfterNewReports) {
    WriteBytes("a.csv", DefaultDataText());
    WriteBytes("b.csv", DefaultDataText());
    // b.txt becomes a second name of the file a.csv, and it is also the default report name of
    // b.csv. Comparing paths cannot reveal this, as the two names differ and neither is a symbolic
    // link; only the identity of the file tells.
    fs::create_hard_link("a.csv", "b.txt");
    const BatchRun run = Run({"a.csv", "b.csv"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.starts_with("viscofit-batch: the report b.txt would replace the input a.csv\n"))
        << run.err;
    // The report of the first input harms nothing, yet it must not appear: all reports are checked
    // before the first one is written.
    EXPECT_FALSE(fs::exists("a.txt"));
    EXPECT_EQ(ReadBytes("a.csv"), DefaultDataText());
}

// Spellings of one report, plain and otherwise, are known for the same path.
TEST_F(BatchTest, ReportsOfOnePathUnderAnySpellingCollide) {
    WriteBytes("a.csv", DefaultDataText());
    WriteBytes("a.tsv", DefaultDataText());
    // The spellings that go through x/.. reach a.tsv only if x exists.
    fs::create_directory("x");
    const std::string absolute = fs::current_path().string() + "/a.tsv";
    for (const std::string& second :
         std::vector<std::string>{"./a.tsv", "x/../a.tsv", ".//a.tsv", "./x/.././a.tsv", absolute}) {
        // Cuts "tsv" but keeps the dot, and leaves the spelling of the folder as given: "./a.tsv"
        // has 7 characters, the first 4 are "./a.", and the report is "./a.txt".
        const std::string report = second.substr(0, second.size() - 3) + "txt";
        const BatchRun run = Run({"./a.csv", second});
        EXPECT_EQ(run.exitCode, 2) << second;
        EXPECT_TRUE(run.err.starts_with("viscofit-batch: the inputs ./a.csv and " + second +
                                        " would both write the report " + report + "\n"))
            << run.err;
    }
    // Checked after all five runs; a report left by an early one would also have changed what the
    // later ones test.
    EXPECT_FALSE(fs::exists("a.txt"));
}

// The last extension of the file name gives way to .txt. An input that already ends in .txt, in
// upper or lower case, gets .report.txt instead, as its report would otherwise take the input's
// own name. A dot in a folder's name does not count, and a single leading dot starts no extension,
// so .hidden keeps its whole name. In "..hidden" the second dot does start one: "." remains and
// the result is "..txt".
TEST(DefaultReportName, ReplacesTheExtensionBesideTheInput) {
    const struct {
        const char* input;
        const char* report;
    } cases[] = {
        {"data.csv", "data.txt"},
        {"data", "data.txt"},
        {"a.b.dat", "a.b.txt"},
        {"runs.d/run1", "runs.d/run1.txt"},
        {"/tmp/x/run1.tsv", "/tmp/x/run1.txt"},
        {".hidden", ".hidden.txt"},
        {"run.txt", "run.report.txt"},
        {"RUN.TXT", "RUN.report.txt"},
        // The extension is where a path object finds it.
        {"dir/", "dir/.txt"},
        {"x/.", "x/..txt"},
        {"x/..", "x/...txt"},
        {"..hidden", "..txt"},
        {"a.b.", "a.b.txt"},
        {"dir.d/.profile.TxT", "dir.d/.profile.report.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultReportName(c.input), c.report) << c.input;
}

} // namespace

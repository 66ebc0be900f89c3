// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/batch/BatchTestSupport.h"

#include <array>
#include <filesystem>
#include <functional>

#include <unistd.h>

using namespace viscofit::report;
using namespace viscofit::engine;
using namespace viscofit::batch;

namespace {

namespace fs = std::filesystem;

// The default data set as tab-separated lines, with line `line` (from 1) replaced.
std::string DefaultDataWith(std::size_t line, const std::string& replacement) {
    std::string text;
    // Counts from 1 to match the line numbers in the messages. A line of 0 or past the last row
    // replaces nothing.
    for (std::size_t i = 1; i <= DefaultRows.size(); ++i) {
        const DefaultRow& row = DefaultRows[i - 1];
        // The replacement comes without a line end; the next statement adds it, so the rows after
        // it keep their line numbers. Turning the first field into a std::string makes each + join
        // strings.
        text += (i == line ? replacement
                           : std::string(row.viscosity) + '\t' + row.shearRate + '\t' + row.temperature);
        text += '\n';
    }
    return text;
}

std::string FirstLines(const std::string& text, std::size_t count) {
    // Holds the position just past the last line end found, so the result keeps its final line end
    // and a count of 0 gives an empty string. The text must hold at least count line ends.
    std::size_t end = 0;
    for (std::size_t i = 0; i < count; ++i)
        end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

// The default data set again and again, count measurements in all.
std::string DefaultDataRepeated(std::size_t count) {
    std::string text;
    // Whole copies first, then the remainder from FirstLines. With 18 default rows, 100,001
    // measurements are 5555 copies (99,990 lines) and 11 more lines.
    for (std::size_t whole = 0; whole < count / DefaultRows.size(); ++whole)
        text += DefaultDataText();
    return text + FirstLines(DefaultDataText(), count % DefaultRows.size());
}

// Keeps all the default rows, well above the minimum of eight, so that the refusal comes from the
// single shear rate and not from the number of measurements.
std::string EveryShearRateOne() {
    std::string text;
    for (const DefaultRow& row : DefaultRows)
        text += std::string(row.viscosity) + " 1 " + row.temperature + "\n";
    return text;
}

// The first `count` rows of the default data set, each changed by `change` (row from 0).
std::string DefaultRowsChanged(std::size_t count,
                               const std::function<void(std::size_t row, DefaultRow&)>& change) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, so that a change made for one case does not reach the shared default rows or
        // another case.
        DefaultRow row = DefaultRows[i];
        change(i, row);
        text += std::string(row.viscosity) + '\t' + row.shearRate + '\t' + row.temperature + '\n';
    }
    return text;
}

// Where a case's input comes from. File and Folder put a data.csv of that kind in the case's
// folder, StandardInput passes the text as a stream, and Missing creates nothing, so that opening
// data.csv fails.
enum class Source { File, StandardInput, Missing, Folder };

// One run that must fail: its input, its arguments, and the exact standard error and exit status
// expected. The name only labels a failed check.
struct BadInputCase {
    const char* name;
    Source source;
    std::string text;
    std::vector<std::string> arguments;
    std::string message; // standard error
    int exitCode;
};

// Stands before the table because the table copies it while being initialized, and objects in one
// source file are initialized in order of definition.
const std::vector<std::string> dataFile = {"data.csv"};

const BadInputCase badInputCases[] = {
    {"seven measurements", Source::File, FirstLines(DefaultDataText(), 7), dataFile,
     "viscofit-batch: data.csv: Number of data set is not enough! (7 measurements, at least 8 are needed)\n",
     3},
    {"column names and comments only", Source::File, "# run 7\nViscosity Shear Temperature\n", dataFile,
     "viscofit-batch: data.csv: Number of data set is not enough! (0 measurements, at least 8 are needed)\n",
     3},
    {"100,001 measurements", Source::File,
     "# run 7\nViscosity Shear Temperature\n" + DefaultDataRepeated(100'001), dataFile,
     "viscofit-batch: data.csv:100003: Number of data set is not correctly specified! (more than 100000 "
     "measurements: split the file into files of at most that many)\n",
     3},
    {"a bad value far beyond the window's 40 rows", Source::File,
     DefaultDataRepeated(5000) + "0.31 30000.0 -280\n" + DefaultDataText(), dataFile,
     "viscofit-batch: data.csv:5001: Input data is not correct!\n", 3},
    {"four fields", Source::File, DefaultDataWith(5, "0.31\t30000.0\t280.0\t7"), dataFile,
     "viscofit-batch: data.csv:5: Input data is not correct! "
     "(4 fields where viscosity, shear rate and temperature are expected; more columns need a first line "
     "naming them: viscosity, shear_rate, temperature, exclude, weight and sd)\n",
     3},
    {"one field", Source::File, DefaultDataWith(9, "1.03"), dataFile,
     "viscofit-batch: data.csv:9: Input data is not correct! "
     "(1 field where viscosity, shear rate and temperature are expected)\n",
     3},
    {"zero viscosity", Source::File, DefaultDataWith(6, "0\t100000.0\t280.0"), dataFile,
     "viscofit-batch: data.csv:6: Input data is not correct!\n", 3},
    {"negative shear rate", Source::File, DefaultDataWith(11, "0.168 -60000 285"), dataFile,
     "viscofit-batch: data.csv:11: Input data is not correct!\n", 3},
    {"temperature of 0 degrees", Source::File, DefaultDataWith(18, "0.105;100000.0;0.0"), dataFile,
     "viscofit-batch: data.csv:18: Input data is not correct!\n", 3},
    {"empty cell between two tabs", Source::File, DefaultDataWith(2, "2.04\t\t280.0"), dataFile,
     "viscofit-batch: data.csv:2: Input data is not correct!\n", 3},
    {"value beyond a double", Source::File, DefaultDataWith(4, "1e400\t10000.0\t280.0"), dataFile,
     "viscofit-batch: data.csv:4: Input data is not correct!\n", 3},
    {"typo in the first line is a measurement, not column names", Source::File,
     DefaultDataWith(1, "2.44x\t100.0\t280.0"), dataFile,
     "viscofit-batch: data.csv:1: Input data is not correct!\n", 3},
    {"field longer than a cell holds", Source::File,
     DefaultDataWith(3, "1.17" + std::string(300, '0') + " 3000 280"), dataFile,
     "viscofit-batch: data.csv:3: Input data is not correct! (a field longer than 255 bytes)\n", 3},
    {"line numbers on standard input",
     Source::StandardInput,
     "\n# x\n" + DefaultDataWith(3, "1.17 abc 280"),
     {"-"},
     "viscofit-batch: (standard input):5: Input data is not correct!\n",
     3},
    {"every shear rate 1", Source::File, EveryShearRateOne(), dataFile,
     "viscofit-batch: data.csv: This case can not be solved! "
     "(needs at least three different shear rates; found 1: measure at more shear rates)\n",
     4},
    {"eight measurements at one temperature", Source::File,
     DefaultRowsChanged(8, [](std::size_t, DefaultRow& r) { r.temperature = "280"; }), dataFile,
     "viscofit-batch: data.csv: This case can not be solved! "
     "(needs at least three different temperatures; found 1: measure at more temperatures)\n",
     4},
    {"two shear rates, one of them written two ways", Source::File,
     DefaultRowsChanged(18,
                        [](std::size_t i, DefaultRow& r) {
                            // 1e3 and 1000.0 are the same number, so the 18 rows hold two shear
                            // rates, 100 and 1000. Counting spellings instead of values would find
                            // three and miss the refusal.
                            r.shearRate = std::array{"100", "1e3", "1000.0"}[i % 3];
                        }),
     dataFile,
     "viscofit-batch: data.csv: This case can not be solved! "
     "(needs at least three different shear rates; found 2: measure at more shear rates)\n",
     4},
    {"temperature a linear function of ln shear rate", Source::File,
     DefaultRowsChanged(18,
                        [](std::size_t i, DefaultRow& r) {
                            // Each tenfold step in shear rate goes with 5 degrees, so temperature
                            // is 270 + 5 log10(shear rate): 280, 285 and 290. Both quantities have
                            // three different values and pass the count checks; only the matrix
                            // shows that they are dependent.
                            r.shearRate = std::array{"100", "1000", "10000"}[i % 3];
                            r.temperature = std::array{"280", "285", "290"}[i % 3];
                        }),
     dataFile,
     "viscofit-batch: data.csv: This case can not be solved! "
     "(the centred normal matrix is singular to working precision)\n",
     4},
    {"two temperatures 1.5e-5 apart", Source::File,
     DefaultRowsChanged(18,
                        [](std::size_t i, DefaultRow& r) {
                            // Rows 0 to 11 keep their temperatures and the last six move to just
                            // above 285. That still makes three different temperatures, but two
                            // nearly coincide, and the condition number of 1.16e+16 exceeds 2^53,
                            // about 9.01e+15.
                            if (i >= 12)
                                r.temperature = "285.000015";
                        }),
     dataFile,
     "viscofit-batch: data.csv: This case can not be solved! (the centred normal matrix is singular to "
     "working precision: its condition number, scaled to a unit diagonal, is 1.16e+16, above 2^53)\n",
     4},
    {"overflow in the fit", Source::File, DefaultDataWith(2, "2.04 600.0 1e200"), dataFile,
     "viscofit-batch: data.csv: 浮動小数点オーバーフロー\n", 5},
    {"report that cannot be created",
     Source::File,
     DefaultDataText(),
     {"-o", "missing/fit.txt", "data.csv"},
     "viscofit-batch: missing/fit.txt: Can not write results to file: No such file or directory\n",
     6},
    {"report on a full disk",
     Source::File,
     DefaultDataText(),
     {"-o", "/dev/full", "data.csv"},
     "viscofit-batch: /dev/full: I/O エラー (112): No space left on device\n",
     6},
    {"missing input", Source::Missing, "", dataFile,
     "viscofit-batch: data.csv: ファイルが見つかりません: No such file or directory\n", 6},
    {"input is a folder", Source::Folder, "", dataFile,
     "viscofit-batch: data.csv: ファイルへのアクセスが拒否されました: Is a directory\n", 6},
};

TEST_F(BatchTest, BadInputStopsWithItsMessageLineAndStatus) {
    for (const BadInputCase& c : badInputCases) {
        // Each case starts in an empty folder. A data.csv left by an earlier case would give the
        // missing-input case something to read and would stand in the way of the folder case.
        TempFolder caseFolder;
        if (c.source == Source::File)
            WriteBytes("data.csv", c.text);
        if (c.source == Source::Folder)
            fs::create_directory("data.csv");
        // For the other sources standard input is empty, so a run that read it by mistake would
        // not find the case's text there.
        const BatchRun run = Run(c.arguments, c.source == Source::StandardInput ? c.text : "");
        EXPECT_EQ(run.err, c.message) << c.name;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        // Run joins the output stream and what reached file descriptor 1, so this covers a report
        // written by either way. The next check covers one written beside the input.
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_FALSE(fs::exists("data.txt")) << c.name;
    }
}

// A folder that may not be read is still refused as a folder, not for its permissions.
TEST_F(BatchTest, UnreadableFolderAsInputIsAFolder) {
    // Permission bits do not stop the superuser from reading, so the condition under test cannot
    // be set up.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads any folder";
    fs::create_directory("data.csv");
    // Write and search stay allowed and only reading is taken away, so a plain attempt to read the
    // folder would fail for its permissions.
    fs::permissions("data.csv", fs::perms::owner_write | fs::perms::owner_exec);
    const BatchRun run = Run({"data.csv"});
    // Restored before the checks, so that the folder can be listed again when the temporary folder
    // is cleared.
    fs::permissions("data.csv", fs::perms::owner_all);
    EXPECT_EQ(run.err, "viscofit-batch: data.csv: ファイルへのアクセスが拒否されました: Is a directory\n");
    EXPECT_EQ(run.exitCode, 6);
}

} // namespace

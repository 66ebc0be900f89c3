// SPDX-License-Identifier: GPL-3.0-or-later
// Data files whose first line names their columns: reordered, with units, left-out rows and
// weights. Each such file is compared with the plain file it stands for, byte for byte.

#include "batch/DataSetReader.h"
#include "report/NumberConversions.h"
#include "tests/batch/BatchTestSupport.h"

#include <cstdio>
#include <functional>
#include <sstream>

using namespace viscofit::batch;
using namespace viscofit::engine;

namespace {

using Fields = std::function<std::string(std::size_t row, const DefaultRow&)>;

// The default data set under a first line, each row written by fields (row from 1).
std::string Table(const std::string& firstLine, const Fields& fields) {
    std::string text = firstLine + "\n";
    for (std::size_t i = 1; i <= DefaultRows.size(); ++i)
        text += fields(i, DefaultRows[i - 1]) + "\n";
    return text;
}

// The numbers are copied as text, never parsed, so a named file and its plain one hold the same
// digits. Cases with a fourth column append it, tab included.
std::string Plain(const DefaultRow& r) {
    return std::string(r.viscosity) + '\t' + r.shearRate + '\t' + r.temperature;
}

// The default data set without the rows whose numbers (from 1) are given.
std::string DefaultDataWithout(std::initializer_list<std::size_t> rows) {
    // These are row numbers, not line numbers: a file with a line above its data has to name
    // different numbers in '--exclude-rows' to leave out the same rows.
    std::string text;
    for (std::size_t i = 1; i <= DefaultRows.size(); ++i)
        if (std::find(rows.begin(), rows.end(), i) == rows.end())
            text += Plain(DefaultRows[i - 1]) + "\n";
    return text;
}

// The product is formed in long double and rounded once to double, and 17 digits keep that double
// exactly. The reports are compared byte for byte, so a weight with fewer digits could show up as
// a difference.
std::string Square(const char* viscosity) {
    const long double v = viscofit::report::ParseReal(viscosity, '.');
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", static_cast<double>(v * v));
    return text;
}

// Each of the two files is run with its own options, and the two reports must agree.
struct SameReportCase {
    const char* name;
    std::string input;
    std::vector<std::string> options;
    std::string plain; // the file whose report it must give
    std::vector<std::string> plainOptions;
};

const SameReportCase sameReportCases[] = {
    {"weights of 1",
     Table("viscosity shear_rate temperature weight",
           [](std::size_t, const DefaultRow& r) { return Plain(r) + "\t1"; }),
     {},
     DefaultDataText(),
     {}},
    {"a first line of other words in the usual order, skipped as always",
     Table("Viscosity Shear Temperature Remarks", [](std::size_t, const DefaultRow& r) { return Plain(r); }),
     {},
     DefaultDataText(),
     {}},
    {"columns in another order, with units and synonyms",
     Table("T [°C];eta [gf·s/cm²];shear rate (1/s)",
           [](std::size_t, const DefaultRow& r) {
               // The fields follow the order of the first line: temperature, viscosity, shear
               // rate.
               return std::string(r.temperature) + ';' + r.viscosity + ';' + r.shearRate;
           }),
     {},
     DefaultDataText(),
     {}},
    {"the viscosity's unit named in the first line",
     Table("viscosity [Pa.s] shear rate temperature",
           [](std::size_t, const DefaultRow& r) { return Plain(r); }),
     {},
     DefaultDataText(),
     {"--viscosity-unit", "Pa.s"}},
    {"rows marked in an exclude column, one with a reason of several words",
     Table("viscosity shear_rate temperature exclude",
           [](std::size_t i, const DefaultRow& r) {
               // Rows 5 and 9 are left out and row 12, marked "no", stays. The other rows end
               // after three fields, which counts as an empty exclude field.
               return Plain(r) + (i == 5 ? "\twall slip seen" : i == 9 ? "\tx" : i == 12 ? "\tno" : "");
           }),
     {},
     DefaultDataWithout({5, 9}),
     {}},
    {"--exclude-rows, by line numbers past a comment",
     "# run 7\n" + DefaultDataText(),
     {"--exclude-rows", "6,10-11"},
     DefaultDataWithout({5, 9, 10}),
     {}},
    {"sd of 0.5 is a weight of 4",
     Table("viscosity shear_rate temperature sd",
           [](std::size_t i, const DefaultRow& r) { return Plain(r) + (i % 3 == 0 ? "\t0.5" : "\t1"); }),
     {},
     Table("viscosity shear_rate temperature weight",
           [](std::size_t i, const DefaultRow& r) { return Plain(r) + (i % 3 == 0 ? "\t4" : "\t1"); }),
     {}},
    {"absolute weights are η² times those of ln η",
     DefaultDataText(),
     {"--weights", "absolute"},
     Table("viscosity shear_rate temperature weight",
           [](std::size_t, const DefaultRow& r) { return Plain(r) + '\t' + Square(r.viscosity); }),
     {}},
};

// Each case fits both models, so that weights and left-out rows have to reach both fits to give
// equal reports.
TEST_F(BatchTest, NamedColumnsGiveTheReportOfThePlainFileTheyStandFor) {
    for (const SameReportCase& c : sameReportCases) {
        WriteBytes("plain.tsv", c.plain);
        WriteBytes("named.tsv", c.input);
        std::vector<std::string> plainArguments = c.plainOptions;
        // Apart from the case's own options, the two runs differ in file names only.
        plainArguments.insert(plainArguments.end(),
                              {"--model", "both", "--d2", "263", "-o", "plain.txt", "plain.tsv"});
        std::vector<std::string> arguments = c.options;
        arguments.insert(arguments.end(), {"--model", "both", "--d2", "263", "-o", "named.txt", "named.tsv"});
        // Without the plain report there is nothing to compare with, so this ends the test.
        ASSERT_EQ(Run(plainArguments).exitCode, 0) << c.name;
        const BatchRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.err;
        std::string named = ReadBytes("named.txt");
        // The Cross-WLF block ends by naming the rows left out, which the plain file has none of.
        const std::size_t leftOut = named.rfind("  ", named.size() - 2);
        // Without such a line the search from leftOut finds nothing and the report is compared
        // whole. With it, everything from the indent to the end goes.
        if (named.find(" left out of the fit: ", leftOut) != std::string::npos)
            named.erase(leftOut);
        EXPECT_EQ(named, ReadBytes("plain.txt")) << c.name;
    }
}

TEST_F(BatchTest, LeftOutRowsAreCountedWithTheirReasons) {
    WriteBytes("data.tsv",
               Table("viscosity shear_rate temperature exclude", [](std::size_t i, const DefaultRow& r) {
                   return Plain(r) + (i == 4 ? "\tslip" : i == 5 || i == 6 ? "\tbubble" : "");
               }));
    const BatchRun run = Run(
        {"--stats", "--exclude-rows", "19", "--model", "both", "--d2", "263", "-o", "data.txt", "data.tsv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string line =
        "  4 measurements left out of the fit: line 5 (slip), lines 6 to 7 (bubble), line 19\n";
    // Of 18 measurements 4 are left out, and the 14 that remain less 6 coefficients give 8 degrees
    // of freedom.
    EXPECT_NE(run.err.find("14 measurements, 8 degrees of freedom\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    // The same list closes the report file, there with the line end CR LF.
    EXPECT_TRUE(ReadBytes("data.txt").ends_with("(bubble), line 19\r\n"));
}

// The message starts with the number of the line at fault, as it is put straight after the prefix
// below.
struct RefusedCase {
    const char* name;
    std::string input;
    std::vector<std::string> options;
    std::string message;
};

const std::string Refused = "viscofit-batch: data.tsv:";

const RefusedCase refusedCases[] = {
    // Names that ask for a new column are read strictly.
    {"unknown column name",
     Table("viscosity shear_rate temperature remark weight",
           [](std::size_t, const DefaultRow& r) { return Plain(r); }),
     {},
     "1: Input data is not correct! ('remark' is not a column name; the names are viscosity, shear_rate, "
     "temperature, exclude, weight and sd)"},
    {"column named twice",
     Table("eta viscosity shear_rate temperature weight",
           [](std::size_t, const DefaultRow& r) { return Plain(r); }),
     {},
     "1: Input data is not correct! (the column viscosity is named twice)"},
    {"no temperature",
     Table("viscosity shear_rate weight", [](std::size_t, const DefaultRow& r) { return Plain(r); }),
     {},
     "1: Input data is not correct! (no column is named temperature)"},
    {"weight and sd",
     Table("viscosity shear_rate temperature weight sd",
           [](std::size_t, const DefaultRow& r) { return Plain(r) + "\t1\t1"; }),
     {},
     "1: Input data is not correct! (both weight and sd are named; a row's weight is 1/sd², so give one)"},
    {"temperature in kelvin",
     Table("viscosity shear_rate temperature [K] weight",
           [](std::size_t, const DefaultRow& r) { return Plain(r) + "\t1"; }),
     {},
     "1: Input data is not correct! (temperatures are read in degrees Celsius, not in 'K')"},
    {"weight of 0",
     Table("viscosity shear_rate temperature weight",
           [](std::size_t i, const DefaultRow& r) { return Plain(r) + (i == 3 ? "\t0" : "\t1"); }),
     {},
     "4: Input data is not correct! (a weight that is not a number above 0)"},
    {"missing weight",
     Table("viscosity shear_rate temperature weight",
           [](std::size_t i, const DefaultRow& r) { return Plain(r) + (i == 7 ? "" : "\t1"); }),
     {},
     "8: Input data is not correct! (3 fields where viscosity, shear rate, temperature and weight are "
     "expected)"},
    {"--exclude-rows on the first line of names",
     Table("viscosity shear_rate temperature", [](std::size_t, const DefaultRow& r) { return Plain(r); }),
     {"--exclude-rows", "1"},
     "1: Input data is not correct! (--exclude-rows names this line, which holds no measurement)"},
    {"--exclude-rows past the end",
     DefaultDataText(),
     {"--exclude-rows", "19-30"},
     "19: Input data is not correct! (--exclude-rows names lines 19 to 30, which hold no measurement)"},
};

TEST_F(BatchTest, UnreadableColumnsWeightsAndLeftOutLinesAreRefusedAtTheirLine) {
    for (const RefusedCase& c : refusedCases) {
        // A report wrongly written by one case would otherwise fail the cases after it as well.
        std::filesystem::remove("data.txt");
        WriteBytes("data.tsv", c.input);
        std::vector<std::string> arguments = c.options;
        arguments.push_back("data.tsv");
        const BatchRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 3) << c.name;
        // The whole of standard error is compared, so a refusal is exactly one line with nothing
        // after it.
        EXPECT_EQ(run.err, Refused + c.message + "\n") << c.name;
        EXPECT_FALSE(std::filesystem::exists("data.txt")) << c.name;
    }
}

// The exclude field: empty or a "no" keeps the row; a plain mark or any other text leaves it
// out, the text then being its reason.
TEST(DataSetReaderTest, ExcludeFieldsMarkRowsAndKeepTheirReasons) {
    // The blanks that separate the first three fields do not split the last one: "air  bubble"
    // stays a single reason with both its blanks. Case does not matter in "N" and "Yes", and "-"
    // counts as a no.
    std::istringstream in(
        "viscosity shear_rate temperature exclude\n"
        "1 2 3\n1 2 3 no\n1 2 3 N\n1 2 3 -\n1 2 3 x\n1 2 3 Yes\n1 2 3 slip\n1 2 3 air  bubble\n");
    const DataSet data = ReadDataSet(in, '.');
    const std::vector<std::pair<bool, std::string>> expected = {
        {false, ""}, {false, ""}, {false, ""},    {false, ""},
        {true, ""},  {true, ""},  {true, "slip"}, {true, "air  bubble"}};
    // Rows left out stay in the data set, marked, so all eight are expected here. The count has to
    // match before the loop indexes both lists.
    ASSERT_EQ(data.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(data.rows[i].excluded, expected[i].first) << "line " << data.rows[i].line;
        EXPECT_EQ(data.rows[i].reason, expected[i].second) << "line " << data.rows[i].line;
    }
}

} // namespace

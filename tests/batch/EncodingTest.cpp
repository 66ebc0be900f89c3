// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/batch/BatchTestSupport.h"

#include <filesystem>

using namespace viscofit::report;
using namespace viscofit::batch;

namespace {

namespace fs = std::filesystem;

// The default report with its degree sign, and nothing else, in UTF-8.
std::string ExpectedUtf8Report() {
    // ExpectedDefaultReport holds the sign as two bytes of code page 932, and UTF-8 needs three.
    // Only the first occurrence is replaced, so the report must contain the sign once; without it,
    // replace would throw.
    std::string report = ExpectedDefaultReport();
    return report.replace(report.find("\x81\x8E"), 2, "\xE2\x84\x83");
}

// standardOutputEncoding is what the run is told about its standard output, and utf8 is what the
// report must then be in.
struct EncodingCase {
    const char* name;
    std::vector<std::string> arguments; // data.csv, reported to data.txt or standard output
    ReportEncoding standardOutputEncoding;
    bool utf8;
};

// An '--encoding' option decides wherever the report goes. Without one, a file gets code page 932
// and standard output its own encoding.
const EncodingCase encodingCases[] = {
    {"a file, even from a UTF-8 terminal", {"data.csv"}, ReportEncoding::Utf8, false},
    {"a file in UTF-8", {"--encoding", "utf-8", "data.csv"}, ReportEncoding::CodePage932, true},
    {"standard output, a pipe", {"--stdout", "data.csv"}, ReportEncoding::CodePage932, false},
    {"standard output, a UTF-8 terminal", {"--stdout", "data.csv"}, ReportEncoding::Utf8, true},
    {"standard output, a UTF-8 terminal, cp932 asked for",
     {"--encoding=cp932", "--stdout", "data.csv"},
     ReportEncoding::Utf8,
     false},
    {"standard output, a pipe, utf-8 asked for",
     {"-o", "-", "--encoding=utf-8", "data.csv"},
     ReportEncoding::CodePage932,
     true},
};

TEST_F(BatchTest, DegreeSignIsInCodePage932UnlessUtf8IsAskedForOrShownInAUtf8Terminal) {
    WriteBytes("data.csv", DefaultDataText());
    for (const EncodingCase& c : encodingCases) {
        const BatchRun run = Run(c.arguments, "", {.standardOutputEncoding = c.standardOutputEncoding});
        EXPECT_EQ(run.exitCode, 0) << c.name;
        EXPECT_EQ(run.err, "") << c.name;
        // Nothing on standard output means that the report went to the file.
        const std::string report = run.out.empty() ? ReadBytes("data.txt") : run.out;
        EXPECT_EQ(report, c.utf8 ? ExpectedUtf8Report() : ExpectedDefaultReport()) << c.name;
        // Removed so that the next case cannot read this one's report.
        fs::remove("data.txt");
    }
}

// The input "-" is reported to standard output and data.csv to its file, so the encoding has to be
// chosen per report, not once per run.
TEST_F(BatchTest, TerminalGetsUtf8WhileTheFilesOfTheSameRunKeepCodePage932) {
    WriteBytes("data.csv", DefaultDataText());
    const BatchRun run =
        Run({"-", "data.csv"}, DefaultDataText(), {.standardOutputEncoding = ReportEncoding::Utf8});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, ExpectedUtf8Report());
    EXPECT_EQ(ReadBytes("data.txt"), ExpectedDefaultReport());
}

} // namespace

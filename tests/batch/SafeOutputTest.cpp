// SPDX-License-Identifier: GPL-3.0-or-later
// What viscofit-batch writes besides its reports is as safe as they are: a summary and a plot
// replace older ones only once complete, nothing is written into a pipe or through a link that
// leads nowhere or was planted, the list of inputs is an input, and names in messages cannot
// forge a line.

#include "tests/batch/BatchTestSupport.h"
#include "tests/support/FileSizeLimit.h"

#include "batch/ShownName.h"

#include <filesystem>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace viscofit::batch;

namespace {

namespace fs = std::filesystem;

bool TemporaryFileLeft() {
    for (const std::string& name : FolderEntries())
        if (name.starts_with(".viscofit-"))
            return true;
    return false;
}

TEST_F(BatchTest, FailedSummaryLeavesTheOldOne) {
    std::vector<std::string> arguments = {"--summary", "summary.tsv"};
    for (int i = 0; i < 20; ++i) {
        const std::string input = "in" + std::to_string(i) + ".csv";
        WriteBytes(input, DefaultDataText());
        arguments.push_back(input);
    }
    WriteBytes("summary.tsv", "old summary\n");
    BatchRun run{};
    {
        // Room for every report, not for the summary of twenty lines.
        const FileSizeLimit limit(4096);
        run = Run(arguments);
    }
    EXPECT_EQ(run.exitCode, 6);
    EXPECT_EQ(run.err, "viscofit-batch: summary.tsv: I/O エラー (27): File too large\n");
    EXPECT_EQ(ReadBytes("summary.tsv"), "old summary\n");
    EXPECT_EQ(ReadBytes("in19.txt"), ExpectedDefaultReport());
    EXPECT_FALSE(TemporaryFileLeft());
}

TEST_F(BatchTest, FailedPlotLeavesTheOldOne) {
    WriteBytes("data.csv", DefaultDataText());
    WriteBytes("data.svg", "old plot");
    BatchRun run{};
    {
        // Room for the report, not for the plot.
        const FileSizeLimit limit(4096);
        run = Run({"--plot", "data.csv"});
    }
    EXPECT_EQ(run.exitCode, 6);
    EXPECT_EQ(run.err, "viscofit-batch: data.svg: I/O エラー (27): File too large\n");
    EXPECT_EQ(ReadBytes("data.svg"), "old plot");
    EXPECT_EQ(ReadBytes("data.txt"), ExpectedDefaultReport());
    EXPECT_FALSE(TemporaryFileLeft());
}

// A pipe is refused at once; one with a reader is open here, so that a program that wrote into it
// would not block this test.
TEST_F(BatchTest, ReportPlotOrSummaryIsNeverWrittenIntoAPipeOrThroughABrokenLink) {
    WriteBytes("data.csv", DefaultDataText());
    ::mkfifo("pipe", 0644);
    const int reader = ::open("pipe", O_RDONLY | O_NONBLOCK);
    fs::create_symlink("nowhere/fit.txt", "broken");
    const std::string pipe = ": not a regular file (a pipe, a socket or a block device)\n";
    const std::string broken = ": a symbolic link to a file that does not exist\n";
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"-o", "pipe", "data.csv"}, "viscofit-batch: pipe: Can not write results to file" + pipe},
        {{"-o", "broken", "data.csv"}, "viscofit-batch: broken: Can not write results to file" + broken},
        {{"--plot=pipe", "data.csv"}, "viscofit-batch: pipe: ファイルへのアクセスが拒否されました" + pipe},
        {{"--plot=broken", "data.csv"},
         "viscofit-batch: broken: ファイルへのアクセスが拒否されました" + broken},
        {{"--summary", "pipe", "data.csv"},
         "viscofit-batch: pipe: ファイルへのアクセスが拒否されました" + pipe},
    };
    for (const auto& c : cases) {
        const BatchRun run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, 6) << c.message;
        EXPECT_EQ(run.err, c.message);
    }
    char byte;
    EXPECT_EQ(::read(reader, &byte, 1), 0) << "something was written into the pipe";
    ::close(reader);
    EXPECT_TRUE(fs::is_symlink("broken"));
    EXPECT_FALSE(fs::exists("nowhere"));
}

// In a sticky folder that everyone may write, as /tmp, a link of another user is not followed,
// not even by the superuser, at the end of a name or on the way: it may have been planted to make
// the run write another file.
TEST_F(BatchTest, PlantedLinkInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user is made by the superuser";
    WriteBytes("data.csv", DefaultDataText());
    WriteBytes("victim", "victim");
    fs::create_directory("root-only");
    WriteBytes("root-only/sum.tsv", "root's summary");
    ::chmod("root-only", 0700);
    fs::create_directory("shared");
    ::chmod("shared", 01777);
    fs::create_symlink(fs::absolute("victim"), "shared/fit.txt");
    fs::create_symlink(fs::absolute("root-only"), "shared/x");
    ASSERT_EQ(::lchown("shared/fit.txt", 65534, 65534), 0);
    ASSERT_EQ(::lchown("shared/x", 65534, 65534), 0);

    const std::string planted = ": a symbolic link of another user in a shared folder, not followed\n";
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"-o", "shared/fit.txt", "data.csv"},
         "viscofit-batch: shared/fit.txt: Can not write results to file" + planted},
        {{"--summary", "shared/x/sum.tsv", "-o", "shared/x/rep.txt", "data.csv"},
         "viscofit-batch: shared/x/sum.tsv: ファイルへのアクセスが拒否されました" + planted},
        {{"-o", "shared/x/rep.txt", "data.csv"},
         "viscofit-batch: shared/x/rep.txt: Can not write results to file" + planted},
        {{"--plot=shared/x/plot.svg", "data.csv"},
         "viscofit-batch: shared/x/plot.svg: ファイルへのアクセスが拒否されました" + planted},
    };
    for (const auto& c : cases) {
        const BatchRun run = Run(c.arguments);
        EXPECT_EQ(run.exitCode, 6) << c.message;
        EXPECT_EQ(run.err, c.message);
    }
    EXPECT_EQ(ReadBytes("victim"), "victim");
    EXPECT_EQ(ReadBytes("root-only/sum.tsv"), "root's summary");
    EXPECT_EQ(std::distance(fs::directory_iterator("root-only"), fs::directory_iterator()), 1);
}

TEST_F(BatchTest, ListOfInputsIsNotReplaced) {
    WriteBytes("data.csv", DefaultDataText());
    WriteBytes("list.txt", "data.csv\n");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--files-from", "list.txt", "--summary", "list.txt"},
          std::vector<std::string>{"--files-from", "list.txt", "-o", "./list.txt"},
          std::vector<std::string>{"--files-from", "list.txt", "--plot=list.txt"}}) {
        const BatchRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments[2];
        EXPECT_NE(run.err.find(" would replace the list of inputs list.txt\n"), std::string::npos) << run.err;
        EXPECT_EQ(ReadBytes("list.txt"), "data.csv\n");
    }
}

// The fit record holds a report name of 255 bytes, as the window's file name field does.
TEST_F(BatchTest, ReportNameTooLongFailsOnlyItsInput) {
    const std::string deepFolder = std::string(130, 'f') + "/" + std::string(130, 'g');
    fs::create_directories(deepFolder);
    const std::string deep = deepFolder + "/data.csv";
    WriteBytes(deep, DefaultDataText());
    WriteBytes("good.csv", DefaultDataText());
    const BatchRun run = Run({deep, "good.csv"});
    EXPECT_EQ(run.exitCode, 6);
    EXPECT_EQ(run.err, "viscofit-batch: " + deepFolder +
                           "/data.txt: Can not write results to file: File name too long\n");
    EXPECT_EQ(ReadBytes("good.txt"), ExpectedDefaultReport());
    EXPECT_NE(Run({"--help"}).out.find("A report's name holds at most 255 bytes"), std::string::npos);
}

TEST_F(BatchTest, NamesInMessagesCannotForgeALine) {
    const std::string name = "x\nviscofit-batch: all fine\033[2J.csv";
    const BatchRun missing = Run({name});
    EXPECT_EQ(missing.err,
              "viscofit-batch: x\\nviscofit-batch: all fine\\033[2J.csv: ファイルが見つかりません: No "
              "such file or directory\n");
    const BatchRun usage = Run({"--bad\roption"});
    EXPECT_TRUE(usage.err.starts_with("viscofit-batch: unknown option '--bad\\roption'\n")) << usage.err;
}

// The summary shown in a terminal is as safe as the messages: its fields are escaped alike.
TEST_F(BatchTest, NamesInTheSummaryCannotForgeALineOrDriveATerminal) {
    const struct {
        std::string input;
        bool exists;
        std::string shown;
    } cases[] = {
        {"g\033[2Jx.tsv", true, "g\\033[2Jx.tsv\tok\t18\t"},
        {"tab\tline\nend\r.tsv", true, "tab\\tline\\nend\\r.tsv\tok\t18\t"},
        {"not UTF-8 \xFF.tsv", true, "not UTF-8 \\377.tsv\tok\t18\t"},
        {"gone\033]0;title\a.tsv", false,
         "gone\\033]0;title\\a.tsv\tファイルが見つかりません: No such file or directory\t"},
    };
    std::vector<std::string> arguments = {"--summary", "-"};
    for (const auto& c : cases) {
        if (c.exists)
            WriteBytes(c.input, DefaultDataText());
        arguments.push_back(c.input);
    }
    const std::string summary = Run(arguments).out;
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < summary.size();) {
        const std::size_t end = summary.find('\n', start);
        lines.push_back(summary.substr(start, end - start));
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), std::size(cases) + 1) << ShownName(summary);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(lines[i + 1].starts_with(cases[i].shown)) << ShownName(lines[i + 1]);
}

TEST(ShownName, EscapesWhatATerminalWouldObey) {
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"plain name.csv", "plain name.csv"},
        {"tab\tline\nreturn\rbell\a", "tab\\tline\\nreturn\\rbell\\a"},
        {"escape\033[31m delete\x7f nul" + std::string(1, '\0'), "escape\\033[31m delete\\177 nul\\000"},
        {"back\\slash", "back\\\\slash"},
        {"UTF-8 kept: 280 ℃, η, ü", "UTF-8 kept: 280 ℃, η, ü"},
        {"C1 control \xC2\x9B"
         "2J",
         "C1 control \\302\\2332J"},
        {"not UTF-8 \xFF\x81\x8E", "not UTF-8 \\377\\201\\216"},
        {"cut short \xE2\x84", "cut short \\342\\204"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownName(c.name), c.shown) << c.shown;
}

} // namespace

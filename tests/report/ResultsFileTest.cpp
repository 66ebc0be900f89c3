// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/ResultsFile.h"
#include "base/IoError.h"
#include "engine/FitReport.h"
#include "engine/FitState.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/RowValues.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace viscofit::base;
using namespace viscofit::report;
using namespace viscofit::engine;

namespace {

// Checks WriteResults against real files in a fresh temporary folder. SetUp fills the fit record
// with the default rows and their fitted figures; a test then changes a few fields or prepares the
// target file, calls WriteResults and reads back the bytes. Two kinds of failure are kept apart: a
// report that cannot be started returns false and shows one message, while a write that fails
// midway throws IoError. Either way the record's file must be closed again, which TearDown checks.
class RecordedMessages : public ProgramMessages {
public:
    void ShowMessage(std::string_view text) override { shown.emplace_back(text); }
    std::vector<std::string> shown;
};

// Row i of the table below goes to index i + 1 of the record, whose rows count from 1.
struct FittedRow {
    double fitted, percent;
};

// What the fit leaves for the default data set's rows, to the digits the report prints.
const FittedRow defaultFit[] = {
    {2.4760, -1.47}, {1.9859, 2.65},  {1.1688, 0.10}, {0.6402, -4.61}, {0.3171, -2.28}, {0.1241, 5.28},
    {2.0768, 0.16},  {1.7043, 5.32},  {1.0239, 0.59}, {0.5695, -5.27}, {0.1718, -2.26}, {0.1137, 1.15},
    {1.7179, -4.75}, {1.6162, -0.39}, {1.2778, 6.04}, {0.6505, 0.38},  {0.2545, -3.88}, {0.1027, 2.19},
};

class ResultsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come first: it sets DataCount to 18 and calls SizeRows before the loops below
        // write by index.
        LoadRowsInto(FitState, DefaultRowValues);
        for (std::size_t i = 1; i <= std::size(defaultFit); ++i) {
            FitState.Fit.FittedViscosity[i] = defaultFit[i - 1].fitted;
            FitState.Fit.DifferencePercent[i] = defaultFit[i - 1].percent;
        }
        FitState.Fit.Intercept = -9.36100552124071;
        const double slopes[] = {-0.171328398100966, -0.060642982774343, 0.110169235242545,
                                 -0.000278052684764381, 0.00255509935621912};
        // Slope counts from 1 as well, so Slope[5] takes the last figure, 0.00255509935621912,
        // which the report prints as A12 on its last line.
        for (std::size_t r = 1; r <= 5; ++r)
            FitState.Fit.Slope[r] = slopes[r - 1];
        FitState.ResultFileName.Assign("result.txt");
    }
    // Holds for the tests that end in false or in an exception too: no path may leave the file
    // open in the record.
    void TearDown() override { EXPECT_FALSE(FitState.ResultFile.IsOpen()); }

    // The data folder is joined in as a string literal and has to be an absolute path, because the
    // current folder is the temporary one by the time this runs.
    static std::string ExpectedReport() { return ReadBytes(VISCOFIT_TEST_DATA "/default-report.txt"); }

    // Declared first, so it is destroyed last: the folder is removed after the record and its file
    // are gone.
    TempFolder folder;
    RecordedMessages messages;
    FitStateRecord FitState;
};

TEST_F(ResultsFileTest, DefaultReportByteForByte) {
    ASSERT_TRUE(WriteResults(FitState, {}, messages));
    EXPECT_EQ(ReadBytes("result.txt"), ExpectedReport());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ResultsFileTest, ReplacesALongerFileWithoutTrace) {
    // Longer than the report, so any bytes not cut off would show up as a tail of x.
    std::ofstream("result.txt") << std::string(10000, 'x');
    ASSERT_TRUE(WriteResults(FitState, {}, messages));
    EXPECT_EQ(ReadBytes("result.txt"), ExpectedReport());
}

TEST_F(ResultsFileTest, WideValueMovesTheRestOfItsLine) {
    FitState.DataCount = 8;
    // With four decimals this takes 13 characters. The field grows from 14 columns to 15 and the
    // fields after it keep their own width, so they move one column to the right.
    FitState.Viscosity[2] = 12345678;
    // Rounds to zero at two decimals and must print as 0.00, without a minus sign.
    FitState.Fit.DifferencePercent[3] = -0.004;
    // An exact tie at one decimal, since -1.25 has an exact binary form. It is expected as -1.3,
    // away from zero; rounding to even would give -1.2.
    FitState.Temperature[4] = -1.25;
    ASSERT_TRUE(WriteResults(FitState, {}, messages));
    const std::string report = ReadBytes("result.txt");
    EXPECT_NE(report.find("\r\n          600.0         280.0  12345678.0000        1.9859          2.65\r\n"),
              std::string::npos);
    EXPECT_NE(report.find("        3000.0         280.0        1.1700        1.1688          0.00\r\n"),
              std::string::npos);
    EXPECT_NE(report.find("       10000.0          -1.3        0.6120"), std::string::npos);
    // Eight data lines: 20 lines in all, the A12 line last.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 20);
    EXPECT_TRUE(report.ends_with("              A12 = 0.00255509935621912\r\n"));
}

TEST_F(ResultsFileTest, NameWithAFolderPartWritesThere) {
    std::filesystem::create_directory("sub");
    FitState.ResultFileName.Assign("sub/report.txt");
    ASSERT_TRUE(WriteResults(FitState, {}, messages));
    EXPECT_EQ(ReadBytes("sub/report.txt"), ExpectedReport());
}

TEST_F(ResultsFileTest, CreateFailuresShowTheMessageAndWriteNothing) {
    std::filesystem::create_directory("folder.txt");
    std::ofstream("plain") << "keep";
    // Three ways for the path to fail: its folder does not exist, the name is itself a folder, and
    // a plain file stands where a folder is needed.
    const char* names[] = {"missing/result.txt", "folder.txt", "plain/result.txt"};
    for (const char* name : names) {
        // Cleared for each name, so the comparison below means exactly one message per attempt.
        messages.shown.clear();
        FitState.ResultFileName.Assign(name);
        EXPECT_FALSE(WriteResults(FitState, {}, messages)) << name;
        EXPECT_EQ(messages.shown, std::vector<std::string>{"Can not write results to file"}) << name;
        EXPECT_FALSE(FitState.ResultFile.IsOpen()) << name;
    }
    EXPECT_EQ(ReadBytes("plain"), "keep");
}

TEST_F(ResultsFileTest, FileHeldByAnotherWriterIsLeftIntact) {
    std::ofstream("result.txt") << "held";
    const int holder = ::open("result.txt", O_RDWR);
    // Zeroed fields mean a lock from the start of the file to its end, however far it grows. The
    // process id field must be 0 for this kind of lock.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    // An open file description lock belongs to this one open and not to the process, so it
    // conflicts with a second open made by the same process. An ordinary F_SETLK lock would not,
    // and the test could not play the other writer.
    ASSERT_EQ(::fcntl(holder, F_OFD_SETLK, &lock), 0);

    EXPECT_FALSE(WriteResults(FitState, {}, messages));
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(ReadBytes("result.txt"), "held");
    ::close(holder);
}

TEST_F(ResultsFileTest, DiskFullRaisesTheIoError) {
    // On Linux this device can be opened but fails writes with ENOSPC, so the error arises while
    // writing and not while creating.
    FitState.ResultFileName.Assign("/dev/full");
    try {
        WriteResults(FitState, {}, messages);
        FAIL() << "no I/O error";
    } catch (const IoError& error) {
        // Disk full is reported as 112 and not as the value of ENOSPC, whereas the file-size error
        // in the next test keeps its errno value, EFBIG.
        EXPECT_EQ(error.code(), 112);
        EXPECT_STREQ(error.what(), "I/O エラー (112)");
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ResultsFileTest, FailedWriteLeavesTheOldReportAndNoTemporaryFile) {
    std::ofstream("result.txt") << "old report";
    int code = 0;
    try {
        // Lives inside the try block, so unwinding lifts the limit before the handler runs and the
        // second WriteResults below can succeed.
        const FileSizeLimit limit(256);
        WriteResults(FitState, {}, messages);
    } catch (const IoError& error) {
        code = error.code();
    }
    EXPECT_EQ(code, EFBIG);
    EXPECT_EQ(ReadBytes("result.txt"), "old report");
    // A temporary file left beside the report would appear here as a second name.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"result.txt"});

    // The failed file was dropped at once, so a later run replaces the old report.
    ASSERT_TRUE(WriteResults(FitState, {}, messages));
    EXPECT_EQ(ReadBytes("result.txt"), ExpectedReport());
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"result.txt"});
}

TEST_F(ResultsFileTest, ReplacedReportKeepsItsPermissionsAndTheLinkToIt) {
    std::filesystem::create_directory("kept");
    std::ofstream("kept/report.txt") << "old report";
    ::chmod("kept/report.txt", 0640);
    std::filesystem::create_symlink("kept/report.txt", "result.txt");

    ASSERT_TRUE(WriteResults(FitState, {}, messages));
    // Renaming a new file onto result.txt itself would replace the link with a plain file. The
    // link must survive and its target must hold the new report.
    EXPECT_TRUE(std::filesystem::is_symlink("result.txt"));
    EXPECT_EQ(ReadBytes("kept/report.txt"), ExpectedReport());
    struct stat status {};
    ::stat("kept/report.txt", &status);
    // The mask drops the file type bits and keeps the permissions, so a new file made with default
    // permissions would show here.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// Where no temporary file can be made beside the report, an existing report that may be written
// is written in place, longer or shorter than the old one, and only once there is room for all
// of it: where there is none, the old report stays as it was, as when the report cannot be
// created. The superuser makes files in a read-only folder, so this runs as an ordinary user
// (see tests/CMakeLists.txt).
TEST_F(ResultsFileTest, InAReadOnlyFolderAWritableReportIsWrittenInPlace) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser makes files in a read-only folder";
    // The files are made before the folder is shut with mode 0555. The 0755 at the end opens it
    // again, so that TempFolder can delete what is inside.
    std::filesystem::create_directory("shut");
    std::ofstream("shut/result.txt") << "old report";
    std::ofstream("shut/long.txt") << std::string(10000, 'x');
    ::chmod("shut", 0555);
    for (const char* name : {"shut/result.txt", "shut/long.txt"}) {
        FitState.ResultFileName.Assign(name);
        ASSERT_TRUE(WriteResults(FitState, {}, messages)) << name;
        EXPECT_EQ(ReadBytes(name), ExpectedReport()) << name;
    }

    // A file-size limit of 256 bytes leaves no room for the report.
    std::ofstream("shut/result.txt") << "old report";
    {
        // The block ends the limit before the contents are checked and before the next attempt.
        const FileSizeLimit limit(256);
        FitState.ResultFileName.Assign("shut/result.txt");
        EXPECT_FALSE(WriteResults(FitState, {}, messages));
    }
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Can not write results to file"});
    EXPECT_EQ(ReadBytes("shut/result.txt"), "old report");

    messages.shown.clear();
    // This name does not exist yet, so there is nothing to write in place and the read-only folder
    // refuses a new file.
    FitState.ResultFileName.Assign("shut/new.txt");
    EXPECT_FALSE(WriteResults(FitState, {}, messages));
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Can not write results to file"});
    ::chmod("shut", 0755);
}

TEST_F(ResultsFileTest, EmptyNameWritesToStandardOutputAndLeavesItOpen) {
    // Text still buffered in stdout would otherwise be flushed into the capture file.
    std::fflush(stdout);
    const int savedOutput = ::dup(STDOUT_FILENO);
    const int capture = ::open("captured", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(capture, STDOUT_FILENO);
    ::close(capture);

    FitState.ResultFileName.Assign("");
    const bool written = WriteResults(FitState, {}, messages);
    // F_GETFD returns -1 for a closed descriptor. It has to be asked before dup2 puts the saved
    // output back, which would hide a close. The outcomes are kept in variables until then,
    // because a failure printed earlier would land in the capture.
    const bool stillOpen = ::fcntl(STDOUT_FILENO, F_GETFD) >= 0;

    ::dup2(savedOutput, STDOUT_FILENO);
    ::close(savedOutput);
    EXPECT_TRUE(written);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(ReadBytes("captured"), ExpectedReport());
}

} // namespace

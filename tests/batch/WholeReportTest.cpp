// SPDX-License-Identifier: GPL-3.0-or-later
// A report of viscofit-batch appears whole or not at all.

#include "tests/batch/BatchTestSupport.h"
#include "tests/support/FileSizeLimit.h"

#include <algorithm>
#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <sys/stat.h>

using namespace viscofit::report;
using namespace viscofit::batch;

namespace {

namespace fs = std::filesystem;

TEST_F(BatchTest, FailedWriteLeavesTheOldReportAndNoTemporaryFile) {
    WriteBytes("data.csv", DefaultDataText());
    WriteBytes("data.txt", "the old report\r\n");
    BatchRun run{};
    {
        // The limit is below the size of the report, so the write fails partway. The block ends
        // before the checks, which keeps the limit to the run alone.
        const FileSizeLimit limit(256);
        run = Run({"data.csv"});
    }

    EXPECT_EQ(run.exitCode, 6);
    EXPECT_EQ(run.err, "viscofit-batch: data.txt: I/O エラー (27): File too large\n");
    EXPECT_EQ(ReadBytes("data.txt"), "the old report\r\n");
    // Comparing the whole folder catches a leftover under any name, not just under the usual
    // prefix of temporary files.
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"data.csv", "data.txt", "stdout.captured"}));
}

TEST_F(BatchTest, ReplacedReportKeepsItsPermissionsAndLinks) {
    WriteBytes("data.csv", DefaultDataText());
    fs::create_directory("reports");
    WriteBytes("reports/fit.txt", "old");
    ::chmod("reports/fit.txt", 0640);
    // The report is asked for through the link, but the file behind it must be replaced; putting a
    // new file at link.txt would destroy the link and leave fit.txt old.
    fs::create_symlink("reports/fit.txt", "link.txt");
    ASSERT_EQ(Run({"-o", "link.txt", "data.csv"}).exitCode, 0);
    EXPECT_TRUE(fs::is_symlink("link.txt"));
    EXPECT_EQ(ReadBytes("reports/fit.txt"), ExpectedDefaultReport());
    // This is the 0640 set above. A file newly put in the old one's place would not have that mode
    // by itself, so it must be carried over.
    EXPECT_EQ(fs::status("reports/fit.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Only fit.txt may be left in the folder the link leads to, with no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator("reports"), fs::directory_iterator()), 1);

    // A device is written, not replaced.
    EXPECT_EQ(Run({"-o", "/dev/null", "data.csv"}).exitCode, 0);
    // Renaming a finished report onto the device would turn it into a regular file.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Replacing a file by a rename needs write permission on its folder, not on the file. The mode
// 0444 therefore protects data.txt only if the program checks the old file itself, which this test
// demands.
TEST_F(BatchTest, ReadOnlyReportIsNotReplaced) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes a read-only file";
    WriteBytes("data.csv", DefaultDataText());
    WriteBytes("data.txt", "kept");
    ::chmod("data.txt", 0444);
    const BatchRun run = Run({"data.csv"});
    EXPECT_EQ(run.exitCode, 6);
    EXPECT_EQ(run.err, "viscofit-batch: data.txt: Can not write results to file: Permission denied\n");
    EXPECT_EQ(ReadBytes("data.txt"), "kept");
}

} // namespace

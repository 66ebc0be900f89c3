// SPDX-License-Identifier: GPL-3.0-or-later
// The names the folder and file lists show, and how a big folder is read.
#include "tests/support/TempFolder.h"
#include "tests/ui/ListLines.h"

#include "ui/folders/DirectoryListBox.h"
#include "ui/folders/FileListBox.h"
#include "ui/folders/FolderReading.h"

#include <QDir>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace viscofit::ui;

namespace fs = std::filesystem;

namespace {

// The bytes of the name reach the file system unchanged, which lets the tests create names that
// are not valid UTF-8.
void MakeFile(const fs::path& path) {
    std::ofstream(path) << "x";
}

// The lines below the current folder's: its sub-folders.
QStringList SubFolderLines(const DirectoryListBox& list) {
    // Relies on the current row being the open folder's. With the levels root, "a", "b" and the
    // current row 2, the lines from row 3 on are returned.
    return Lines(list).mid(list.currentRow() + 1);
}

// What QDir lists with the filters and the order the lists have always used.
QStringList QDirFiles() {
    // Without the Hidden and System filters QDir leaves out dot files, pipes, devices and broken
    // links.
    return QDir::current().entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QStringList QDirSubFolders() {
    return QDir::current().entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// Names that differ only in case sort as equals; enough of them that the sort does more than
// insert them one by one.
void MakeCaseTwins(const fs::path& folder, const char* prefix, int count, bool folders) {
    // Each round makes two entries, for example Run03.dat and Run03.DAT, so a count of 40 gives 80
    // names in 40 pairs of equals.
    for (int i = 0; i < count; ++i) {
        for (const char* pattern : {"%s%02d.dat", "%s%02d.DAT"}) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, prefix, i);
            if (folders)
                fs::create_directory(folder / name);
            else
                MakeFile(folder / name);
        }
    }
}

// QDir serves as the yardstick, so the order of equal names, mixed scripts and undecodable bytes
// need not be spelled out here. The lists must agree with it line for line.
TEST(FolderNames, ListsShowWhatQDirListsOfAFolderOfMixedNames) {
    TempFolder folder;
    const fs::path& here = folder.path();
    // The byte order mark is a literal of its own because "b" is a hex digit: joined to "bom", it
    // would be taken as part of the escape before it.
    for (const char* name : {"b.txt",
                             "A.dat",
                             "a.dat",
                             "B.TXT",
                             "_under",
                             "~tilde",
                             "-dash",
                             "1.txt",
                             "10.txt",
                             "9.txt",
                             "with space.txt",
                             "Zeta",
                             "zeta",
                             "é.txt",
                             "É.txt",
                             "e.txt",
                             "E.txt",
                             "ß",
                             "SS",
                             "İstanbul",
                             "istanbul",
                             "Σίσυφος",
                             "σίσυφος",
                             "Ａ.txt",
                             "ａ.txt",
                             "測定.txt",
                             "😀.txt",
                             "\xef\xbb\xbf"
                             "bom.txt",
                             ".hidden",
                             "bad\xff.txt",
                             "overlong\xc0\xaf"})
        MakeFile(here / name);
    for (const char* name : {"Sub", "sub2", "SUB3", "ñ", ".hidden-folder", "bad\xfe-folder"})
        fs::create_directory(here / name);
    MakeCaseTwins(here, "Run", 40, false);
    MakeCaseTwins(here, "Batch", 20, true);
    ASSERT_EQ(::mkfifo((here / "pipe").c_str(), 0600), 0);
    // A link has to be classed by its target but hidden by its own name, so these lead to a file,
    // a folder, nothing, a pipe, a hidden file and a device.
    for (const auto& [link, target] : {std::pair{"link-to-file", "b.txt"},
                                       {"link-to-folder", "Sub"},
                                       {"broken-link", "nowhere"},
                                       {"link-to-pipe", "pipe"},
                                       {"link-to-hidden", ".hidden"},
                                       {"link-to-device", "/dev/null"}})
        fs::create_symlink(target, here / link);

    const FileListBox files;
    const DirectoryListBox folders;

    // Keeps the comparison from passing on two empty or short lists; the Run pairs alone account
    // for 80 files.
    ASSERT_GT(QDirFiles().size(), 100);
    EXPECT_EQ(Lines(files), QDirFiles());
    // The Batch pairs make 40 sub-folders, so more than 40 shows that the separately named ones
    // are there too.
    ASSERT_GT(QDirSubFolders().size(), 40);
    EXPECT_EQ(SubFolderLines(folders), QDirSubFolders());
}

// A folder of more entries than are read at once.
class BigFolder : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(folder_.path() / "small");
        MakeFile(folder_.path() / "small" / "one.txt");
        big_ = folder_.path() / "big";
        fs::create_directory(big_);
        fs::create_directory(big_ / "inside");
        // Goes 100 entries over the limit, so that the folder cannot be finished in the first
        // batch.
        for (std::size_t i = 0; i < FolderReading::EntriesReadAtOnce + 100; ++i)
            MakeFile(big_ / ("measurement-" + std::to_string(i) + ".dat"));
        MakeCaseTwins(big_, "Run", 40, false);
        // Comes last, because the controls that the tests create start in the working folder.
        fs::current_path(big_);
    }

    TempFolder folder_;
    // Empty until SetUp has run; it lies beside "small", which the second test switches to.
    fs::path big_;
};

TEST_F(BigFolder, IsReadOnAnotherThreadAndShownWhole) {
    FileListBox files;
    const DirectoryListBox folders;
    QSignalSpy shown(&files, &FileListBox::NamesShown);

    EXPECT_TRUE(files.Reading());
    EXPECT_EQ(files.count(), 0) << "nothing shows until every name is read";
    // Waiting runs the event loop, through which the finished names get into the list. The minute
    // is an upper bound for slow machines, not a delay.
    ASSERT_TRUE(shown.wait(60'000));
    EXPECT_FALSE(files.Reading());
    EXPECT_EQ(Lines(files), QDirFiles());
    // The folder list reads on its own and may finish later than the file list, so its lines are
    // polled until "inside" appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return SubFolderLines(folders) == QStringList({"inside"}); }, 60'000));
}

TEST_F(BigFolder, AnotherFolderForgetsTheReadUnderWay) {
    FileListBox files;
    ASSERT_TRUE(files.Reading());

    // "small" holds a single file, few enough to be listed by the time SetDirectory returns.
    files.SetDirectory(QString::fromStdString((folder_.path() / "small").string()));
    EXPECT_EQ(Lines(files), QStringList({"one.txt"}));
    // Lets the abandoned read run to its end and then delivers whatever it queued. Only after both
    // steps does an unchanged list show that the late result was dropped.
    FolderReadingThreads().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(Lines(files), QStringList({"one.txt"}));
}

// All lines have the size of one, which must be wide enough for the longest name, wherever it
// sorts: the list scrolls sideways to its end.
TEST(FolderNames, TheLongestNameCanBeScrolledIntoView) {
    TempFolder folder;
    const QString longest = QStringLiteral("a name far wider than the file list is.txt");
    for (const QString& name : {QStringLiteral("a.txt"), longest, QStringLiteral("c.txt")})
        MakeFile(folder.path() / name.toStdString());
    FileListBox files;
    files.resize(153, 113);
    files.show();
    // The viewport width and the scroll range are meaningful only once the window has been laid
    // out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&files));

    // The part of the name that does not fit: a name 400 pixels wide in a viewport of 150 leaves
    // 250 to scroll.
    const int hidden = files.fontMetrics().horizontalAdvance(longest) - files.viewport()->width();
    // Fails if the name fits after all, since the check below would then prove nothing.
    ASSERT_GT(hidden, 0);
    EXPECT_GE(files.horizontalScrollBar()->maximum(), hidden);
}

} // namespace

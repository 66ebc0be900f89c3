// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ReplacementFile.h"
#include "base/WriteAll.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace viscofit::base;

namespace {

namespace fs = std::filesystem;

void MakeSocket(const char* name) {
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, name);
    ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(listener);
}

class ReplacementFileTest : public ::testing::Test {
protected:
    TempFolder folder;
};

// Nothing may block or reach a disk under its file system; a link to nothing would make a file
// where it points.
TEST_F(ReplacementFileTest, RefusesWhatItCannotReplaceAndLeavesIt) {
    ::mkfifo("pipe", 0644);
    MakeSocket("socket");
    fs::create_symlink("nowhere/report.txt", "dangling");
    fs::create_symlink("pipe", "link-to-pipe");
    const struct {
        const char* name;
        FileRefusal refusal;
    } cases[] = {
        {"pipe", FileRefusal::NotARegularFile},
        {"socket", FileRefusal::NotARegularFile},
        {"link-to-pipe", FileRefusal::NotARegularFile},
        {"dangling", FileRefusal::DanglingLink},
    };
    for (const auto& c : cases) {
        const IoFailure failure = ReplaceWholeFile(c.name, "report");
        EXPECT_EQ(failure.code, IoCode::AccessDenied) << c.name;
        EXPECT_EQ(failure.refusal, c.refusal) << c.name;
    }
    EXPECT_TRUE(fs::is_fifo("pipe"));
    EXPECT_TRUE(fs::is_socket("socket"));
    EXPECT_TRUE(fs::is_symlink("dangling"));
    EXPECT_FALSE(fs::exists("nowhere"));
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 4);
}

TEST_F(ReplacementFileTest, CharacterDeviceIsWrittenDirectly) {
    EXPECT_FALSE(ReplaceWholeFile("/dev/null", "report"));
    EXPECT_EQ(ReplaceWholeFile("/dev/full", "report").code, IoCode::DiskFull);
}

// Written in place, a link to nothing makes its file, as opening the name would.
TEST_F(ReplacementFileTest, InPlaceFollowsALinkToNothing) {
    fs::create_symlink("made.txt", "dangling");
    ReplacementFile file;
    ASSERT_FALSE(file.Create("dangling", WithoutTemporary::WriteInPlace));
    EXPECT_EQ(WriteAll(file.Descriptor(), "report"), 0);
    EXPECT_FALSE(file.Commit());
    EXPECT_TRUE(fs::is_symlink("dangling"));
    EXPECT_EQ(ReadBytes("made.txt"), "report");
}

// A planted link in a shared folder such as /tmp is not followed, even by the superuser, wherever
// it stands in the name: at its end, as a folder on the way, or in the target of a link of one's
// own. Links of the user's own and of the folder's owner are followed.
TEST_F(ReplacementFileTest, ForeignLinkInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user is made by the superuser";
    fs::create_directory("shared");
    ::chmod("shared", 01777);
    fs::create_directory("victims");
    std::ofstream("victims/report.txt") << "victim";
    const fs::path victims = fs::absolute("victims");
    fs::create_symlink(victims / "report.txt", "shared/planted");
    fs::create_symlink(victims, "shared/planted-folder");
    fs::create_symlink(victims / "report.txt", "shared/own");
    fs::create_symlink(victims, "shared/own-folder");
    ASSERT_EQ(::lchown("shared/planted", 65534, 65534), 0);
    ASSERT_EQ(::lchown("shared/planted-folder", 65534, 65534), 0);
    fs::create_symlink("shared", "mine");
    fs::create_symlink("shared/planted-folder", "through");

    const struct {
        const char* name;
        bool followed;
    } cases[] = {
        {"shared/planted", false},
        {"shared/planted-folder/report.txt", false},
        {"mine/planted-folder/report.txt", false},
        {"through/report.txt", false},
        {"shared/planted-folder/../victims/report.txt", false},
        {"shared/own", true},
        {"shared/own-folder/report.txt", true},
        {"mine/own-folder/report.txt", true},
    };
    for (const auto& c : cases) {
        std::ofstream("victims/report.txt") << "victim";
        const IoFailure failure = ReplaceWholeFile(c.name, "report");
        EXPECT_EQ(failure.refusal, c.followed ? FileRefusal::None : FileRefusal::ForeignLinkInSharedFolder)
            << c.name;
        EXPECT_EQ(ReadBytes("victims/report.txt"), c.followed ? "report" : "victim") << c.name;
        EXPECT_EQ(std::distance(fs::directory_iterator("victims"), fs::directory_iterator()), 1) << c.name;
    }

    // In a folder that is not shared, or one the link's owner owns, the link is followed.
    ::chmod("shared", 0755);
    EXPECT_FALSE(ReplaceWholeFile("shared/planted-folder/report.txt", "followed"));
    ::chmod("shared", 01777);
    ASSERT_EQ(::chown("shared", 65534, 65534), 0);
    EXPECT_FALSE(ReplaceWholeFile("shared/planted", "owner's"));
    EXPECT_EQ(ReadBytes("victims/report.txt"), "owner's");
}

} // namespace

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

// A planted link in a shared folder such as /tmp is not followed, even by the superuser; links of
// the user's own and of the folder's owner are.
TEST_F(ReplacementFileTest, ForeignLinkInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user is made by the superuser";
    fs::create_directory("shared");
    ::chmod("shared", 01777);
    std::ofstream("victim") << "victim";
    const fs::path victim = fs::absolute("victim");
    fs::create_symlink(victim, "shared/planted");
    fs::create_symlink(victim, "shared/own");
    ASSERT_EQ(::lchown("shared/planted", 65534, 65534), 0);

    const IoFailure failure = ReplaceWholeFile("shared/planted", "report");
    EXPECT_EQ(failure.refusal, FileRefusal::ForeignLinkInSharedFolder);
    EXPECT_EQ(ReadBytes("victim"), "victim");

    EXPECT_FALSE(ReplaceWholeFile("shared/own", "mine"));
    EXPECT_EQ(ReadBytes("victim"), "mine");

    // In a folder that is not shared, or one the link's owner owns, the link is followed.
    ::chmod("shared", 0755);
    EXPECT_FALSE(ReplaceWholeFile("shared/planted", "followed"));
    ::chmod("shared", 01777);
    ASSERT_EQ(::chown("shared", 65534, 65534), 0);
    EXPECT_FALSE(ReplaceWholeFile("shared/planted", "owner's"));
    EXPECT_EQ(ReadBytes("victim"), "owner's");
}

} // namespace

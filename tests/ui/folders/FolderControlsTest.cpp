// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/ListLines.h"
#include "tests/ui/TestForms.h"

#include "base/IoError.h"
#include "ui/MainForm.h"
#include "ui/folders/CurrentFolder.h"
#include "ui/folders/DirectoryListBox.h"
#include "ui/folders/DriveComboBox.h"
#include "ui/folders/FileListBox.h"
#include "ui/folders/FolderItemDelegate.h"
#include "ui/folders/SystemVolumes.h"

#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <ostream>

using namespace viscofit::base;
using namespace viscofit::ui;

namespace fs = std::filesystem;

// Names in failure messages as text rather than bytes; local to this file.
static void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Reads the captions of a combo box in row order, so that a whole selector can be compared in one
// step; a box without rows gives an empty list.
QStringList Lines(const QComboBox& combo) {
    QStringList lines;
    for (int row = 0; row < combo.count(); ++row)
        lines << combo.itemText(row);
    return lines;
}

// Turns a thrown IoError into its code, so that a test can go on and check what state the controls
// were left in. A result of 0 stands for an action that threw nothing; exceptions of other types
// pass through to the test.
int IoCodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const IoError& error) {
        return error.code();
    }
    return 0;
}

// Works in a folder tree of its own, which the controls see as the volume "base" beside "/".
class FolderControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before anything else, because each test changes the working folder of the whole
        // process and TearDown has to return to it.
        previous_ = fs::current_path();
        // mkdtemp writes the unique name over the six X in place, so the pattern must be a string
        // of our own that can be modified.
        std::string pattern = (fs::temp_directory_path() / "viscofit-folders-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // The system reports the working folder with links resolved. Without canonical, a
        // temporary folder reached through a link would never equal the paths the tests compare
        // with.
        base_ = fs::canonical(pattern);
        // Takes the place of the machine's real mounts, so that captions and row numbers come out
        // the same wherever the tests run.
        OverrideMountedVolumes(std::vector<MountedVolume>{{"/", VolumeKind::Fixed, ""},
                                                          {base_.string(), VolumeKind::Fixed, "BASE"}});
    }

    void TearDown() override {
        OverrideMountedVolumes(std::nullopt);
        // Leaves the tree before it is deleted, so that the process does not stay in a working
        // folder that no longer exists.
        fs::current_path(previous_);
        fs::remove_all(base_);
    }

    // The first folder of the test's tree, which the selector's captions name.
    QString TopFolder() const { return QString::fromStdString(std::next(base_.begin())->string()); }

    // An empty argument is handled apart because base_ / "" would end in a slash, and that text
    // would not equal the folder's own path.
    QString Path(const std::string& relative = "") const {
        return QString::fromStdString((relative.empty() ? base_ : base_ / relative).string());
    }

    // Missing parents are made too: "a/b/Zeta" is enough to get a, a/b and a/b/Zeta.
    void MakeFolders(std::initializer_list<const char*> folders) const {
        for (const char* folder : folders)
            fs::create_directories(base_ / folder);
    }

    // The folder of each file must exist already, since opening a stream creates no folders and
    // its failure would go unnoticed here. Call MakeFolders first.
    void MakeFiles(std::initializer_list<const char*> files) const {
        for (const char* file : files)
            std::ofstream(base_ / file) << "x";
    }

    // Call this before making the controls: they start out in whatever the working folder is at
    // that moment.
    void Enter(const std::string& relative) const { fs::current_path(base_ / relative); }

    // Shows the list first, because a row has a place to click on only once the window is laid
    // out. A failed ASSERT_TRUE leaves just this helper, and the calling test runs on.
    static void DoubleClick(ListBox& list, int row) {
        list.resize(300, 400);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        // visualRect answers in viewport coordinates, which is why the click goes to the viewport
        // and not to the list itself.
        QRect line = list.visualRect(list.model()->index(row, 0));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, line.center());
    }

    fs::path base_;
    fs::path previous_;
};

TEST_F(FolderControlsTest, FolderListShowsLevelsThenSortedSubFolders) {
    MakeFolders({"a/b/Zeta", "a/b/alpha", "a/b/beta", "a/b/.hidden"});
    MakeFiles({"a/b/note.txt"});
    Enter("a/b");
    DirectoryListBox dirList;

    // The sort ignores case: by plain character codes "Zeta" would come before "alpha". The hidden
    // folder and the file do not appear.
    EXPECT_EQ(Lines(dirList), QStringList({Path(), "a", "b", "alpha", "beta", "Zeta"}));
    std::vector<int> depths;
    for (int row = 0; row < dirList.count(); ++row)
        depths.push_back(dirList.item(row)->data(FolderItemDelegate::DepthRole).toInt());
    // The volume's root has depth 0, "a" 1 and the open folder "b" 2; its three sub-folders share
    // depth 3.
    EXPECT_EQ(depths, std::vector<int>({0, 1, 2, 3, 3, 3}));
    EXPECT_EQ(dirList.currentRow(), 2);
    EXPECT_EQ(dirList.Directory(), Path("a/b"));

    // Copies of one QIcon share a cache key, so equal keys mean the same picture without comparing
    // pixels.
    auto icon = [&](int row) { return dirList.item(row)->icon().cacheKey(); };
    EXPECT_EQ(icon(0), icon(1)) << "levels above share the open folder";
    EXPECT_NE(icon(1), icon(2)) << "the current folder has a picture of its own";
    EXPECT_NE(icon(2), icon(3));
    EXPECT_NE(icon(0), icon(3));
    EXPECT_EQ(icon(3), icon(5));
}

TEST_F(FolderControlsTest, DoubleClickOnSubFolderEntersIt) {
    MakeFolders({"a/b/alpha/deeper", "a/b/beta"});
    MakeFiles({"a/b/top.txt", "a/b/alpha/inside.txt"});
    Enter("a/b");
    DirectoryListBox dirList;
    FileListBox fileList;
    // From here on the file list follows the folder list, which the checks after the double-click
    // depend on.
    dirList.SetFileList(&fileList);
    ASSERT_EQ(Lines(fileList), QStringList({"top.txt"}));

    // Rows 0 to 2 are the root, "a" and "b", so row 3 is the first sub-folder, "alpha".
    DoubleClick(dirList, 3);

    EXPECT_EQ(CurrentFolder(), Path("a/b/alpha"));
    EXPECT_EQ(dirList.Directory(), Path("a/b/alpha"));
    // "alpha" has turned from a sub-folder into the open level on the same row 3, and its sibling
    // "beta" is gone from the list.
    EXPECT_EQ(Lines(dirList), QStringList({Path(), "a", "b", "alpha", "deeper"}));
    EXPECT_EQ(dirList.currentRow(), 3);
    EXPECT_EQ(fileList.Directory(), Path("a/b/alpha"));
    EXPECT_EQ(Lines(fileList), QStringList({"inside.txt"}));
}

TEST_F(FolderControlsTest, DoubleClickOnLevelAboveGoesUp) {
    MakeFolders({"a/b/c"});
    MakeFiles({"a/in-a.txt", "root.txt"});
    Enter("a/b/c");
    DirectoryListBox dirList;
    FileListBox fileList;
    dirList.SetFileList(&fileList);

    // Row 1 is "a", two levels above the open folder "c". Once it is open, "b" is listed as its
    // sub-folder and "c" no longer shows.
    DoubleClick(dirList, 1);
    EXPECT_EQ(CurrentFolder(), Path("a"));
    EXPECT_EQ(Lines(dirList), QStringList({Path(), "a", "b"}));
    EXPECT_EQ(Lines(fileList), QStringList({"in-a.txt"}));

    DoubleClick(dirList, 0);
    EXPECT_EQ(CurrentFolder(), Path());
    EXPECT_EQ(Lines(dirList), QStringList({Path(), "a"}));
    EXPECT_EQ(dirList.currentRow(), 0);
    EXPECT_EQ(Lines(fileList), QStringList({"root.txt"}));
}

TEST_F(FolderControlsTest, SingleClickOnlyHighlights) {
    MakeFolders({"a/sub"});
    Enter("a");
    DirectoryListBox dirList;
    dirList.resize(300, 400);
    dirList.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dirList));

    // Row 2 is "sub", below the root and the open folder "a". The highlight moves there while the
    // working folder and Directory() stay at "a".
    QTest::mouseClick(dirList.viewport(), Qt::LeftButton, {},
                      dirList.visualRect(dirList.model()->index(2, 0)).center());

    EXPECT_EQ(dirList.currentRow(), 2);
    EXPECT_EQ(CurrentFolder(), Path("a"));
    EXPECT_EQ(dirList.Directory(), Path("a"));
}

TEST_F(FolderControlsTest, FolderThatDisappearedCannotBeEntered) {
    MakeFolders({"a/gone", "a/stays"});
    MakeFiles({"a/file.txt"});
    Enter("a");
    DirectoryListBox dirList;
    FileListBox fileList;
    dirList.SetFileList(&fileList);
    // Removed after the list was read, so its line is still there to be clicked.
    fs::remove(base_ / "a/gone");

    // Row 2 is "gone". The tests in this file expect code 3 whenever the folder to enter no longer
    // exists.
    EXPECT_EQ(IoCodeOf([&] { DoubleClick(dirList, 2); }), 3);

    // A failed entry must change nothing: the working folder and both lists stay as they were,
    // even the line of the removed folder.
    EXPECT_EQ(CurrentFolder(), Path("a"));
    EXPECT_EQ(dirList.Directory(), Path("a"));
    EXPECT_EQ(Lines(dirList), QStringList({Path(), "a", "gone", "stays"}));
    EXPECT_EQ(fileList.Directory(), Path("a"));
    EXPECT_EQ(Lines(fileList), QStringList({"file.txt"}));
}

TEST_F(FolderControlsTest, FileListShowsOrdinaryVisibleFilesSorted) {
    MakeFolders({"folder"});
    MakeFiles({"b.txt", "A.dat", "c.TXT", ".hidden", "folder/nested.txt"});
    // The pipe and the dangling link have visible names but are no ordinary files, so they must be
    // left out just as the hidden and the nested file are.
    ASSERT_EQ(::mkfifo((base_ / "pipe").c_str(), 0600), 0);
    fs::create_symlink(base_ / "nowhere", base_ / "broken-link");
    Enter("");

    FileListBox fileList;

    EXPECT_EQ(Lines(fileList), QStringList({"A.dat", "b.txt", "c.TXT"}));
    EXPECT_EQ(fileList.selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(FolderControlsTest, UpdateReentersTheFolderAndReadsAnew) {
    MakeFolders({"a"});
    MakeFiles({"a/old.txt"});
    Enter("a");
    FileListBox fileList;
    // Written after the list was filled, so it can show up only if Update reads the folder again.
    MakeFiles({"a/result.txt"});
    // Moves the process elsewhere, so that Update has to return to the list's own folder and not
    // read whichever one is current.
    fs::current_path("/");

    fileList.Update();

    EXPECT_EQ(CurrentFolder(), Path("a"));
    EXPECT_EQ(Lines(fileList), QStringList({"old.txt", "result.txt"}));

    // Steps out of "a" before deleting it. The failing Update then has to leave both this working
    // folder and the names shown last untouched.
    fs::current_path(base_);
    fs::remove_all(base_ / "a");
    EXPECT_EQ(IoCodeOf([&] { fileList.Update(); }), 3);
    EXPECT_EQ(CurrentFolder(), Path());
    EXPECT_EQ(Lines(fileList), QStringList({"old.txt", "result.txt"}));
}

// Two volumes of our own beside "/": vol1 with a label and vol2 with none.
class VolumeChoiceTest : public FolderControlsTest {
protected:
    void SetUp() override {
        // The base fixture has to run first, since it creates the tree that base_ points to.
        FolderControlsTest::SetUp();
        MakeFolders({"vol1/deep", "vol2/inner"});
        MakeFiles({"vol1/deep/one.txt", "vol2/two.txt", "vol2/inner/three.txt"});
        // Replaces the base fixture's table before the controls are made. The tree's own root is
        // no volume now; only its two sub-folders are.
        OverrideMountedVolumes(
            std::vector<MountedVolume>{{"/", VolumeKind::Fixed, ""},
                                       {(base_ / "vol1").string(), VolumeKind::Fixed, "ONE"},
                                       {(base_ / "vol2").string(), VolumeKind::Removable, ""}});
        Enter("vol1/deep");
        dirList_ = std::make_unique<DirectoryListBox>();
        fileList_ = std::make_unique<FileListBox>();
        drives_ = std::make_unique<DriveComboBox>();
        // Links the controls into a chain: a volume chosen in the selector moves the folder list,
        // which in turn moves the file list.
        drives_->SetDirList(dirList_.get());
        dirList_->SetFileList(fileList_.get());
    }

    void TearDown() override {
        // The controls go before the base fixture drops the volume table and deletes the folders
        // they show.
        drives_.reset();
        fileList_.reset();
        dirList_.reset();
        FolderControlsTest::TearDown();
    }

    void Press(Qt::Key key) { QTest::keyClick(drives_.get(), key); }

    // Held by pointer because the controls may be built only after SetUp has set the volumes and
    // entered a folder, which is later than the fixture's construction.
    std::unique_ptr<DirectoryListBox> dirList_;
    std::unique_ptr<FileListBox> fileList_;
    std::unique_ptr<DriveComboBox> drives_;
};

TEST_F(VolumeChoiceTest, SelectorShowsVolumesAndTheCurrentOne) {
    // With a tree under /tmp the second caption is "ONE (tmp)". The third volume has no label, so
    // the name of its mount folder stands in.
    EXPECT_EQ(Lines(*drives_), QStringList({"/", "ONE (" + TopFolder() + ")", "vol2 (" + TopFolder() + ")"}));
    EXPECT_EQ(drives_->itemData(1, Qt::ToolTipRole).toString(), Path("vol1") + " [ONE]");
    EXPECT_EQ(drives_->itemData(2, Qt::ToolTipRole).toString(), Path("vol2"));
    // vol1/deep lies within "/" as well as vol1; the deeper mount point wins.
    EXPECT_EQ(drives_->currentIndex(), 1);
    EXPECT_EQ(Lines(*dirList_), QStringList({Path("vol1"), "deep"}));
}

TEST_F(VolumeChoiceTest, ChoosingVolumeEntersLastVisitedFolderOrMountPoint) {
    // vol2 has not been visited yet, so its mount point is entered.
    Press(Qt::Key_Right);
    EXPECT_EQ(drives_->currentIndex(), 2);
    EXPECT_EQ(CurrentFolder(), Path("vol2"));
    EXPECT_EQ(Lines(*dirList_), QStringList({Path("vol2"), "inner"}));
    EXPECT_EQ(Lines(*fileList_), QStringList({"two.txt"}));

    dirList_->OpenLine(1);
    ASSERT_EQ(CurrentFolder(), Path("vol2/inner"));

    Press(Qt::Key_Left);
    EXPECT_EQ(drives_->currentIndex(), 1);
    EXPECT_EQ(CurrentFolder(), Path("vol1/deep"));
    EXPECT_EQ(Lines(*fileList_), QStringList({"one.txt"}));

    emit drives_->activated(2); // a click on the line in the drop-down list
    EXPECT_EQ(CurrentFolder(), Path("vol2/inner"));
    EXPECT_EQ(dirList_->Directory(), Path("vol2/inner"));
    EXPECT_EQ(Lines(*fileList_), QStringList({"three.txt"}));

    Press(Qt::Key_Right);
    EXPECT_EQ(drives_->currentIndex(), 2) << "no volume after the last";
    EXPECT_EQ(CurrentFolder(), Path("vol2/inner"));
}

TEST_F(VolumeChoiceTest, VolumeThatCannotBeEnteredStaysChosen) {
    // The folder vanishes but the volume table still lists vol2, so the selector can still move to
    // it.
    fs::remove_all(base_ / "vol2");

    EXPECT_EQ(IoCodeOf([&] { Press(Qt::Key_Right); }), 3);

    // The selector keeps the failed choice, while the working folder and both lists remain in
    // vol1.
    EXPECT_EQ(drives_->currentIndex(), 2);
    EXPECT_EQ(CurrentFolder(), Path("vol1/deep"));
    EXPECT_EQ(dirList_->Directory(), Path("vol1/deep"));
    EXPECT_EQ(Lines(*dirList_), QStringList({Path("vol1"), "deep"}));
    EXPECT_EQ(Lines(*fileList_), QStringList({"one.txt"}));
}

TEST_F(VolumeChoiceTest, RemovedLastVisitedFolderFallsBackToMountPoint) {
    // Visits vol2/inner so that it is remembered, then returns to vol1 before the folder is
    // deleted.
    drives_->ChooseVolume(2);
    dirList_->OpenLine(1);
    drives_->ChooseVolume(1);
    fs::remove_all(base_ / "vol2/inner");

    drives_->ChooseVolume(2);

    // The mount point still exists, so the choice succeeds without an error and shows the root
    // line alone.
    EXPECT_EQ(CurrentFolder(), Path("vol2"));
    EXPECT_EQ(Lines(*dirList_), QStringList({Path("vol2")}));
}

TEST_F(FolderControlsTest, LongVolumeCaptionsAreElidedInTheMiddleWithTheWholeAsToolTip) {
    MakeFolders({"a"});
    const std::string label = "Backup of the measurements from the laboratory in building 7";
    OverrideMountedVolumes(std::vector<MountedVolume>{{"/", VolumeKind::Fixed, ""},
                                                      {base_.string(), VolumeKind::Removable, label}});
    Enter("a");
    DirectoryListBox dirList;
    DriveComboBox drives;
    // Too narrow for the long label, which forces the caption to be shortened.
    drives.resize(153, 18);
    drives.SetDirList(&dirList);

    ASSERT_EQ(drives.currentIndex(), 1);
    const QString shown = drives.itemText(1);
    // The start of the label and the folder in parentheses both survive; the ellipsis, U+2026,
    // replaces text between them.
    EXPECT_TRUE(shown.startsWith("Backup")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("(" + TopFolder() + ")")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(drives.fontMetrics().horizontalAdvance(shown), 153 - drives.iconSize().width());
    EXPECT_EQ(drives.itemData(1, Qt::ToolTipRole).toString(),
              Path() + " [" + QString::fromStdString(label) + "]");
    EXPECT_EQ(drives.toolTip(), drives.itemData(1, Qt::ToolTipRole).toString());
}

TEST_F(FolderControlsTest, StartUpReadsTheMountedVolumesOnceAndEachFolderChangeOnce) {
    MakeFolders({"a/sub"});
    Enter("a");
    int reads = 0;
    // Counts how often the volumes are asked for. The lambda refers to the local counter, so the
    // forms that use it must be gone before the test returns.
    OverrideVolumeSource([&] {
        ++reads;
        return std::vector<MountedVolume>{{"/", VolumeKind::Fixed, ""},
                                          {base_.string(), VolumeKind::Fixed, "BASE"}};
    });
    CreateForms();
    const auto deleteForms = qScopeGuard([] { DeleteForms(); });

    // One read has to serve the whole start-up, although both the selector and the folder list
    // need the volumes.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(Lines(*Form1->DriveComboBox1), QStringList({"/", "BASE (" + TopFolder() + ")"}));
    EXPECT_EQ(Form1->DriveComboBox1->currentIndex(), 1);
    EXPECT_EQ(Lines(*Form1->DirectoryListBox1), QStringList({Path(), "a", "sub"}));

    Form1->DirectoryListBox1->OpenLine(2);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(Form1->DriveComboBox1->currentIndex(), 1);
}

// The system's own mount table: whatever it holds, the folder list starts at the selected volume.
TEST(FolderControlsOnThisSystem, SelectedVolumeIsTheRootOfTheFolderList) {
    // No fixture here, so the working folder and the volumes are those of the machine running the
    // test.
    DirectoryListBox dirList;
    DriveComboBox drives;
    drives.SetDirList(&dirList);

    ASSERT_GE(drives.currentIndex(), 0);
    const QString description = drives.itemData(drives.currentIndex(), Qt::ToolTipRole).toString();
    // The tool tip begins with the mount point and may go on with a label, so only its start can
    // be compared.
    EXPECT_TRUE(description.startsWith(dirList.item(0)->text())) << description.toStdString();
    EXPECT_TRUE(dirList.Directory().startsWith(dirList.item(0)->text()));
}

} // namespace

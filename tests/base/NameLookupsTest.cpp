// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/FileIdentity.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace viscofit::base;

namespace {

namespace fs = std::filesystem;

void MakeFile(const std::string& name) {
    std::ofstream(name) << "x";
}

// Names of every kind, many to a folder, so that a folder is read where it can be: each must
// come out as a look at the name alone gives it.
std::vector<std::string> NamesOfEveryKind(const std::string& folder, int absent) {
    fs::create_directory(folder);
    MakeFile(folder + "/file.txt");
    fs::create_symlink("file.txt", folder + "/link.txt");
    fs::create_symlink("nowhere.txt", folder + "/dangling.txt");
    fs::create_directory(folder + "/sub");
    std::vector<std::string> names = {folder + "/file.txt", folder + "/link.txt",  folder + "/dangling.txt",
                                      folder + "/sub",      folder + "/sub/",      folder + "/.",
                                      folder + "/..",       folder + "/file.txt/x"};
    for (int i = 0; i < absent; ++i)
        names.push_back(folder + "/absent" + std::to_string(i) + ".txt");
    return names;
}

TEST(NameLookupsTest, EachNameComesOutAsItsOwnLook) {
    const TempFolder temp;
    // A folder of a few entries for many names, one of many entries for few names (which is not
    // worth reading), names of the current folder and a folder that is not there.
    std::vector<std::string> names = NamesOfEveryKind("few-entries", 40);
    for (const std::string& name : NamesOfEveryKind("many-entries", 2))
        names.push_back(name);
    for (int i = 0; i < 2000; ++i)
        MakeFile("many-entries/other" + std::to_string(i));
    for (int i = 0; i < 20; ++i) {
        MakeFile("here" + std::to_string(i) + ".txt");
        names.push_back((i % 2 == 0 ? "" : "./") + std::string("here") + std::to_string(i) + ".txt");
        names.push_back("gone" + std::to_string(i) + ".txt");
        names.push_back("missing-folder/gone" + std::to_string(i) + ".txt");
    }
    names.push_back("few-entries/" + std::string(300, 'n'));
    const std::vector<NameLookup> lookups = LookUpNames(names);
    ASSERT_EQ(lookups.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const NameLookup alone = LookUpName(names[i]);
        EXPECT_EQ(lookups[i].identity, alone.identity) << names[i];
        EXPECT_EQ(lookups[i].nothingThere, alone.nothingThere) << names[i];
    }
}

} // namespace

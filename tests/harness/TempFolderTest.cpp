// The tests' temporary folder: its own name each time, gone with everything in it when the object
// goes, and still there when it was kept or handed on (a vector of them grows by moving).

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "harness/TempFolder.h"

namespace fs = std::filesystem;

TEST(TempFolder, EachIsANewFolderUnderTheTemporaryDirectoryNamedByItsPrefix) {
    const TempFolder a("rovaro-probe"), b("rovaro-probe");
    EXPECT_NE(a.path(), b.path());
    for (const TempFolder* f : {&a, &b}) {
        EXPECT_TRUE(fs::is_directory(f->path()));
        EXPECT_TRUE(fs::is_empty(f->path()));
        EXPECT_EQ(f->path().parent_path(), fs::temp_directory_path());
        EXPECT_EQ(f->path().filename().string().rfind("rovaro-probe-", 0), 0u) << f->path();
    }
}

TEST(TempFolder, WriteMakesTheFoldersOnTheWayAndTheFolderGoesWithEverythingInIt) {
    fs::path made, file;
    {
        const TempFolder folder("rovaro-probe");
        made = folder.path();
        file = folder.Write("a/b/c.txt", std::string("one\0two", 7));
        EXPECT_EQ(file, folder / "a/b/c.txt");
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("one\0two", 7));
    }
    EXPECT_FALSE(fs::exists(made));
}

TEST(TempFolder, AKeptFolderStays) {
    fs::path made;
    {
        TempFolder folder("rovaro-probe");
        made = folder.path();
        folder.Keep();
    }
    EXPECT_TRUE(fs::is_directory(made));
    fs::remove_all(made);
}

TEST(TempFolder, AMovedFolderBelongsToItsNewOwnerOnly) {
    std::vector<TempFolder> folders;
    std::vector<fs::path> made;
    for (int i = 0; i < 9; ++i) {  // the vector reallocates on the way
        folders.emplace_back("rovaro-probe");
        made.push_back(folders.back().path());
        folders.back().Write("f", "x");
    }
    for (const auto& m : made) EXPECT_TRUE(fs::exists(m / "f")) << m;

    std::optional<TempFolder> target(std::in_place, "rovaro-probe");
    const fs::path replaced = target->path();
    *target = std::move(folders.front());
    EXPECT_FALSE(fs::exists(replaced));  // the folder it held before goes
    EXPECT_EQ(target->path(), made.front());
    folders.clear();
    EXPECT_TRUE(fs::exists(made.front() / "f"));
    for (size_t i = 1; i < made.size(); ++i) EXPECT_FALSE(fs::exists(made[i])) << made[i];
    target.reset();
    EXPECT_FALSE(fs::exists(made.front()));
}

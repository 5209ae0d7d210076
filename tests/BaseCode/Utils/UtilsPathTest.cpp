/*
 * Checks the path helpers of Utils in two ways. The string functions are run over tables of paths
 * without touching the disk, with an eye to repeated, leading and trailing slashes. The file
 * functions work on real folders under a fresh temporary root, which the UtilsFiles fixture
 * creates before each test and removes afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Utils/Utils.h"
#include "engine/io/FileUtils.h"

namespace {

namespace fs = std::filesystem;

TEST(UtilsPath, DotAndSlashIndices) {
    const std::pair<const char*, int> dots[] = {{"a.b.c", 3}, {"abc", -1}, {"", -1}, {".", 0}};
    for (const auto& [path, expected] : dots) EXPECT_EQ(Utils::lastDotIndex(path), expected) << path;

    // Trailing slashes don't count, and a run of slashes counts from its first one. The result is
    // the length of the parent part: 1 for "a/b" keeps "a", and 1 for "/a" keeps the root slash.
    // It is -1 when there is no parent.
    const std::pair<const char*, int> slashes[] = {
        {"", -1},   {"abc", -1}, {"a/", -1},  {"/", 1},    {"///", 1},   {"/a", 1},
        {"//a", 1}, {"a/b", 1},  {"a/b/", 1}, {"a//b", 1}, {"a/b/c", 3}, {"ab//cd//", 2},
    };
    for (const auto& [path, expected] : slashes) EXPECT_EQ(Utils::lastSlashIndex(path), expected) << path;
}

TEST(UtilsPath, Components) {
    const std::pair<const char*, const char*> last[] = {
        {"a/b/", "b"}, {"a/b", "b"}, {"b", "b"}, {"b/", "b"}, {"/", ""}, {"", ""}, {"/x//", "x"},
    };
    for (const auto& [path, expected] : last) EXPECT_EQ(Utils::lastPathComponent(path), expected) << path;

    // A path without a parent comes back unchanged, so "abc" stays "abc".
    const std::pair<const char*, const char*> deleted[] = {
        {"/a", "/"}, {"a/b/", "a"}, {"a/b/c", "a/b"}, {"abc", "abc"}, {"a//b", "a"}, {"/", "/"},
    };
    for (const auto& [path, expected] : deleted) EXPECT_EQ(Utils::deleteLastPathComponent(path), expected) << path;
}

TEST(UtilsPath, AppendPathComponent) {
    struct Case {
        const char* base;
        const char* name;
        const char* expected;
    };
    // Exactly one slash joins the two parts however many they bring along, and slashes at the end
    // of the name are dropped. An empty part adds no slash, and the root keeps its own.
    const Case cases[] = {
        {"dir//", "//file/", "dir/file"},
        {"", "x", "x"},
        {"x", "", "x"},
        {"", "", ""},
        {"dir", "file", "dir/file"},
        {"dir/", "sub/file//", "dir/sub/file"},
        {"/", "x", "/x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::appendPathComponent(c.base, c.name), c.expected) << c.base << " + " << c.name;
}

TEST(UtilsPath, ExtensionAndParent) {
    // Only a dot inside the last component starts an extension, and not one that begins the name,
    // as in "/.hidden". Just the last extension goes: "b.tar.gz" becomes "b.tar".
    const std::pair<const char*, const char*> extensions[] = {
        {"dir.old/file", "dir.old/file"}, {"a/b.png", "a/b"}, {"b.tar.gz", "b.tar"}, {"noext", "noext"},
        {"/.hidden", "/.hidden"},
    };
    for (const auto& [path, expected] : extensions) EXPECT_EQ(Utils::deletePathExtension(path), expected) << path;

    // Unlike deleteLastPathComponent, this cuts at the last slash even when it is trailing, so
    // "a/b/" gives "a/b", and a bare name gives an empty parent.
    const std::pair<const char*, const char*> parents[] = {
        {"a/b/c", "a/b"}, {"/a", "/"}, {"a", ""}, {"", ""}, {"a/b/", "a/b"},
    };
    for (const auto& [path, expected] : parents) EXPECT_EQ(Utils::getParentPath(path), expected) << path;
    EXPECT_EQ(Utils::mapLocalPath("any/where"), "any/where");
}

class UtilsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/quorvel_utils_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
    }
    void TearDown() override { fs::remove_all(m_root); }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next call.
    void touch(const std::string& path) { std::ofstream(path) << "x"; }

    std::string m_root;
};

TEST_F(UtilsFiles, FoldersAndFiles) {
    EXPECT_TRUE(Utils::isPathExistent(""));
    EXPECT_TRUE(Utils::isPathExistent(m_root));
    EXPECT_FALSE(Utils::isPathExistent(m_root + "/none"));

    // The last component is taken as a file name: its folders are created but the file isn't.
    // Repeating the call on existing folders still succeeds.
    const std::string deep = m_root + "/a/b/c/file.txt";
    EXPECT_TRUE(Utils::createIntermediateFolders(deep));
    EXPECT_TRUE(fs::is_directory(m_root + "/a/b/c"));
    EXPECT_FALSE(fs::exists(deep));
    EXPECT_TRUE(Utils::createIntermediateFolders(deep));

    struct stat info {};
    ASSERT_EQ(stat((m_root + "/a").c_str(), &info), 0);
    // Drops the bits that 0755 allows; anything left would be write permission for group or
    // others. The check holds under a stricter umask too.
    EXPECT_EQ(info.st_mode & 0777 & ~0755u, 0u);

    EXPECT_TRUE(Utils::createFolder(m_root + "/one"));
    // createFolder makes a single level and fails if the folder exists or its parent doesn't.
    EXPECT_FALSE(Utils::createFolder(m_root + "/one"));
    EXPECT_FALSE(Utils::createFolder(m_root + "/missing/two"));

    touch(deep);
    EXPECT_TRUE(Utils::deleteFile(deep));
    EXPECT_FALSE(Utils::deleteFile(deep));
    // A folder is refused and stays in place.
    EXPECT_FALSE(Utils::deleteFile(m_root + "/one"));
    EXPECT_TRUE(fs::is_directory(m_root + "/one"));
}

TEST_F(UtilsFiles, SearchFileByTypeFindsRegularFilesRecursively) {
    fs::create_directories(m_root + "/sub/deeper");
    touch(m_root + "/a.png");
    touch(m_root + "/b.jpg");
    touch(m_root + "/sub/c.png");
    touch(m_root + "/sub/deeper/d.png");
    // A folder and a link carry the wanted ending but aren't regular files. The link back to the
    // root must not be followed, or the search would meet the same files again.
    fs::create_directory(m_root + "/folder.png");
    fs::create_symlink(m_root + "/a.png", m_root + "/link.png");
    fs::create_directory_symlink(m_root, m_root + "/sub/loop");

    auto found = Utils::searchFileByType(m_root, ".png");
    // Directory order is unspecified, so the paths are sorted before comparing.
    std::sort(found.begin(), found.end());
    const std::vector<std::string> expected = {m_root + "/a.png", m_root + "/sub/c.png", m_root + "/sub/deeper/d.png"};
    EXPECT_EQ(found, expected);

    std::vector<std::string> appended = {"kept"};
    // Matches are added behind what the vector already holds.
    Utils::searchExt(appended, m_root + "/sub/deeper", ".png");
    EXPECT_EQ(appended, (std::vector<std::string>{"kept", m_root + "/sub/deeper/d.png"}));
    EXPECT_TRUE(Utils::searchFileByType(m_root + "/none", ".png").empty());
}

TEST_F(UtilsFiles, FilePathFromUrlCutsAtWhiteSpace) {
    engine::FileUtils::getInstance()->setWritablePath(m_root + "/w/");
    EXPECT_EQ(Utils::filePathFromUrl("avatar"), m_root + "/w/avatar.png");
    // The cut also removes the extension, as if .png were appended first and the whole name then
    // ended at the first blank.
    EXPECT_EQ(Utils::filePathFromUrl("my pic"), m_root + "/w/my");
    EXPECT_EQ(Utils::filePathFromUrl("tab\there"), m_root + "/w/tab");
}

}  // namespace

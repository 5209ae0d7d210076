/*
 * Tests the file index, a table from names to full paths, first through its text and binary
 * readers and then through the manager that applies it to file lookups. The readers work on
 * strings built here, so each malformed case is exact to the byte. The manager tests write index
 * files into a temporary resource folder and watch how lookups change, including after a failed
 * load.
 */
#include <gtest/gtest.h>

#include "EncryptTestFiles.h"
#include "Resources/EncryptManager.h"
#include "Resources/EncryptPacker.h"
#include "Resources/FileIndexFormat.h"

namespace {
using encrypt_test::kIv;
using encrypt_test::kKey;

FileIndex textIndex(const std::string& text) {
    FileIndex index;
    readTextFileIndex(text, index);
    return index;
}

// Puts the most significant byte first, so bigEndian(3, 4) gives 00 00 00 03; bits above the given
// width are dropped.
std::string bigEndian(unsigned long value, int width) {
    std::string out;
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
    return out;
}

// Each string follows its own two-byte length, so "a.png" with "/a" takes 2 + 5 + 2 + 2 = 11
// bytes.
std::string binaryEntry(const std::string& name, const std::string& path) {
    return bigEndian(name.size(), 2) + name + bigEndian(path.size(), 2) + path;
}

TEST(FileIndexText, LinesAndFields) {
    // With more than two fields the last one is the path, and a repeated name keeps its first
    // path. An unclosed quote loses its field, while text between a closing quote and the comma is
    // skipped.
    const struct {
        std::string text;
        FileIndex expected;
    } cases[] = {
        {"\"my,file.png\",\"/data/x.png\"", {{"my,file.png", "/data/x.png"}}},
        {"a.png,b,c", {{"a.png", "c"}}},
        {"a.png,/first\na.png,/second", {{"a.png", "/first"}}},
        {"a.png,/a\r\nb.png,/b\n", {{"a.png", "/a"}, {"b.png", "/b"}}},
        // A carriage return takes the next character with it.
        {"a.png,/a\rXb.png,/b", {{"a.png", "/a"}, {"b.png", "/b"}}},
        {"alone.png", {{"alone.png", ""}}},
        {",/no-name.png", {{"", "/no-name.png"}}},
        {"a.png,\"/unclosed", {{"a.png", ""}}},
        {"\"q.png\"ignored,/path", {{"q.png", "/path"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(textIndex(c.text), c.expected) << c.text;
    // The length is passed because the literal contains a zero byte, which ends a line here: 8 + 1
    // + 8 = 17 bytes.
    EXPECT_EQ(textIndex(std::string("a.png,/a\0b.png,/b", 17)), (FileIndex{{"a.png", "/a"}, {"b.png", "/b"}}));
}

TEST(FileIndexBinary, ReadsEntriesAndKeepsTheFirstOfAName) {
    // The count covers all three stored entries, though only two remain: the repeated a.png is
    // dropped, while an empty name is an entry like any other.
    const std::string data =
        bigEndian(3, 4) + binaryEntry("a.png", "/x/a.png") + binaryEntry("", "") + binaryEntry("a.png", "/y/a.png");
    FileIndex index;
    std::string error;
    EXPECT_TRUE(readBinaryFileIndex(data, index, error));
    EXPECT_EQ(index, (FileIndex{{"a.png", "/x/a.png"}, {"", ""}}));
    EXPECT_EQ(error, "");
}

TEST(FileIndexBinary, ZeroOrNegativeCountMeansNone) {
    // 0xffffffff is -1 as a signed 32-bit count. The entry that follows is ignored and the read
    // still succeeds.
    for (unsigned long count : {0ul, 0xffffffffUL}) {
        FileIndex index;
        std::string error;
        EXPECT_TRUE(readBinaryFileIndex(bigEndian(count, 4) + binaryEntry("a.png", "/a"), index, error));
        EXPECT_TRUE(index.empty());
    }
}

TEST(FileIndexBinary, CutShortStopsAndKeepsEarlierEntries) {
    const std::string first = binaryEntry("a.png", "/x/a.png");
    const std::string second = binaryEntry("b.png", "/x/b.png");
    // Each entry takes 2 + 5 + 2 + 8 = 17 bytes, so the second starts at 21 and the whole is 38.
    // The cuts fall at 2, 22, 25, 29 and 37.
    const std::string whole = bigEndian(2, 4) + first + second;
    // Cuts inside the count, a name length, a name, a path length and a path.
    for (std::size_t cut : {2ul, 4 + first.size() + 1, 4 + first.size() + 4, 4 + first.size() + 8, whole.size() - 1}) {
        FileIndex index;
        std::string error;
        EXPECT_FALSE(readBinaryFileIndex(whole.substr(0, cut), index, error)) << cut;
        EXPECT_EQ(error, "packet error, data insufficiently!");
        // The cut at 2 ends inside the count, before any entry could be read.
        if (cut > 4) {
            EXPECT_EQ(index, (FileIndex{{"a.png", "/x/a.png"}})) << cut;
        }
    }
}

class FileIndexManagerTest : public ::testing::Test {
protected:
    encrypt_test::EncryptFiles dirs;
    EncryptManager* manager = EncryptManager::getInstance();
};

TEST_F(FileIndexManagerTest, IndexedNamesResolveBeforeTheSearchPaths) {
    manager->setEncryptEnabled(true, kKey, kIv, 2);
    // Lies outside both the resource and the writable folder, so the name can reach it only
    // through the index.
    const std::string target = (dirs.root / "elsewhere" / "real.png").string();
    encrypt_test::writeAll(target, EncryptPacker::pack("picture", kKey, kIv, 2));
    // A real file of the same name, which the index has to override now and which must be found
    // again once the index is replaced.
    dirs.addResource("alias.png", "the packaged one");
    dirs.addResource("index.csv", "alias.png," + target + "\nmissing.png,/nowhere/missing.png\n");

    std::string error;
    ASSERT_TRUE(manager->enableFileIndex("index.csv", EncryptManager::FileIndexFormat::Text, &error)) << error;
    auto* files = engine::FileUtils::getInstance();
    EXPECT_EQ(files->fullPathForFilename("alias.png"), target);
    // The target is packed, so getting "picture" shows that files reached through the index are
    // decrypted too.
    EXPECT_EQ(files->getStringFromFile("alias.png"), "picture");
    // An indexed path is returned without checking that the file exists.
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "/nowhere/missing.png");
    EXPECT_EQ(files->fullPathForFilename("index.csv"), (dirs.resources() / "index.csv").string());

    // A new index replaces the whole old one.
    dirs.addResource("index.bin", bigEndian(1, 4) + binaryEntry("other.png", target));
    ASSERT_TRUE(manager->enableFileIndex("index.bin", EncryptManager::FileIndexFormat::Binary, &error)) << error;
    EXPECT_EQ(files->fullPathForFilename("alias.png"), (dirs.resources() / "alias.png").string());
    EXPECT_EQ(files->fullPathForFilename("other.png"), target);
}

TEST_F(FileIndexManagerTest, ProblemsAreReportedToTheCaller) {
    manager->setEncryptEnabled(true, kKey, kIv, 2);
    // Announces two entries but holds one and a single byte of the next name's length.
    dirs.addResource("cut.bin", bigEndian(2, 4) + binaryEntry("a.png", "/a.png") + std::string(1, '\0'));
    std::string error;
    EXPECT_FALSE(manager->enableFileIndex("cut.bin", EncryptManager::FileIndexFormat::Binary, &error));
    EXPECT_EQ(error, "packet error, data insufficiently!");
    // The entry read before the cut is in use although the call reported failure.
    EXPECT_EQ(engine::FileUtils::getInstance()->fullPathForFilename("a.png"), "/a.png");

    EXPECT_FALSE(manager->enableFileIndex("absent.csv", EncryptManager::FileIndexFormat::Text, &error));
    EXPECT_NE(error.find("absent.csv"), std::string::npos);
    // An index file that cannot be found also drops the previous index, so a.png no longer
    // resolves.
    EXPECT_EQ(engine::FileUtils::getInstance()->fullPathForFilename("a.png"), "");
}

}  // namespace

/*
 * Checks that the mode saved last is read back and that no stored text is lost when the file is
 * damaged or unreadable. The store's functions are static and take no path, so SetUp points the
 * global writable path at a temporary folder, and the tests place and inspect the file there
 * directly. Damaged files have to turn up again as copies with the same bytes, while an unreadable
 * file has to stay where it is.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.h"
#include "UnreadableFile.h"

#include "Engine/User/LastModeStore.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace {

class LastModeStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEnabled(false);
        engine::FileUtils::getInstance()->setWritablePath(folder.path().string());
    }
    void TearDown() override { engine::Log::setEnabled(true); }

    std::string path() const { return folder.file(LastModeStore::kFileName); }
    void place(const std::string& text) const { std::ofstream(path(), std::ios::binary) << text; }
    static std::string contentOf(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> copiesAside() const {
        std::vector<std::string> copies;
        // rfind with position 0 can match at the start alone, which makes it a prefix test.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename().string().rfind(std::string(LastModeStore::kFileName) + ".corrupt-", 0) == 0)
                copies.push_back(contentOf(entry.path()));
        return copies;
    }

    TempDir folder;
};

TEST_F(LastModeStoreTest, TheModeStartedLastIsReadBackAndNothingIsReadBeforeAny) {
    EXPECT_EQ(LastModeStore::load(), LastModeStore::kNone);
    EXPECT_FALSE(std::filesystem::exists(path())) << "reading writes nothing";
    // Covers a change in both directions and the same mode saved twice; 0 is a real mode and must
    // not be taken for kNone.
    for (int mode : {1, 0, 0, 1}) {
        ASSERT_TRUE(LastModeStore::save(mode));
        EXPECT_EQ(LastModeStore::load(), mode);
    }
    EXPECT_EQ(contentOf(path()), R"({"mode":1})");
    EXPECT_TRUE(copiesAside().empty());
}

TEST_F(LastModeStoreTest, ADamagedFileIsMovedAsideWholeAndTheNextModeIsKept) {
    // Each text fails in its own way: empty, cut off, not an object, mode out of range, mode as
    // text, mode as a fraction, mode absent.
    const std::vector<std::string> damaged = {
        "", "{broken", "[1]", R"({"mode": 2})", R"({"mode": "1"})", R"({"mode": 1.5})", R"({"other": 1})",
    };
    std::vector<std::string> kept;
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        place(text);
        EXPECT_EQ(LastModeStore::load(), LastModeStore::kNone);
        EXPECT_FALSE(std::filesystem::exists(path()));
        kept.push_back(text);
        std::vector<std::string> copies = copiesAside();
        std::sort(copies.begin(), copies.end());
        // Directory order is unspecified, so both lists are sorted before they are compared.
        std::vector<std::string> expected = kept;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(copies, expected) << "each damaged file is kept, none over another";
    }
    place("{broken");
    ASSERT_TRUE(LastModeStore::save(1)) << "saving moves a damaged file aside first";
    EXPECT_EQ(LastModeStore::load(), 1);
    EXPECT_EQ(copiesAside().size(), damaged.size() + 1);
}

TEST_F(LastModeStoreTest, AFileThatCannotBeReadIsNeverSavedOver) {
    place(R"({"mode":1})");
    {
        // Lasts until the end of the block, after which the file can be read again for the checks
        // below.
        UnreadableFile unreadable(path());
        EXPECT_EQ(LastModeStore::load(), LastModeStore::kNone);
        // A save that went ahead here would replace the stored 1 with 0.
        EXPECT_FALSE(LastModeStore::save(0));
    }
    EXPECT_EQ(contentOf(path()), R"({"mode":1})");
    EXPECT_EQ(LastModeStore::load(), 1);
}

}  // namespace

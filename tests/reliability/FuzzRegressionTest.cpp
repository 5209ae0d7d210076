// Inputs that once broke a reader, found by the fuzz targets of fuzz/; each stays here so the
// fault cannot come back unnoticed in the normal test run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/User/UserInfo.h"
#include "Game/Logic/GameData.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonReader.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/skeletal/ArmatureDataSet.h"
#include "engine/skeletal/SkeletonData.h"
#include "engine/ui/ScreenFileParser.h"

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(dir.path().string());
    }
    void TearDown() override { engine::UserDefault::destroyInstance(); }
    engine::UserDefault* loadFrom(const std::string& content) {
        std::ofstream(dir.file(engine::UserDefault::kFileName), std::ios::binary) << content;
        engine::UserDefault::destroyInstance();
        return engine::UserDefault::getInstance();
    }

    TempDir dir;
};

// Far deeper than any real file, deep enough to overflow the stack of a recursive parser.
std::string nestedArrays(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

TEST_F(SettingsFile, AKeyWithAZeroCharacterKeepsItsWholeName) {
    // The key was cut at the zero character on loading, so the next save renamed it.
    auto* store = loadFrom(std::string(R"({"Us\u0000er":"kept","other":"too"})"));
    EXPECT_EQ(store->getStringForKey(std::string("Us\0er", 5)), "kept");
    EXPECT_FALSE(store->hasKey("Us"));
    store->setStringForKey("other", "changed");
    engine::UserDefault::destroyInstance();
    store = engine::UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey(std::string("Us\0er", 5)), "kept");
    EXPECT_EQ(store->getStringForKey("other"), "changed");
}

TEST_F(SettingsFile, ADeeplyNestedFileIsMovedAsideInsteadOfOverflowingTheStack) {
    auto* store = loadFrom(nestedArrays(1'000'000));
    EXPECT_FALSE(store->hasKey(""));
    EXPECT_FALSE(std::filesystem::exists(dir.file(engine::UserDefault::kFileName)));
    store->setStringForKey("after", "works");
    EXPECT_TRUE(store->lastWriteSucceeded());
}

TEST(DeeplyNestedFiles, EveryJsonFormatReportsAnErrorInsteadOfOverflowingTheStack) {
    const std::string arrays = nestedArrays(1'000'000);
    const std::string unclosed = std::string(R"({"format": "quorvel-screen", "version": 1, "root": )") + [] {
        std::string text;
        for (int i = 0; i < 200'000; ++i) text += R"({"type": "node", "children": [)";
        return text;
    }();
    std::string closedChildren = R"({"format": "quorvel-screen", "version": 1, "root": )";
    for (int i = 0; i < 100'000; ++i) closedChildren += R"({"type": "node", "children": [)";
    closedChildren += R"({"type": "node"})";
    for (int i = 0; i < 100'000; ++i) closedChildren += "]}";
    closedChildren += "}";

    for (const std::string* text : std::vector<const std::string*>{&arrays, &unclosed, &closedChildren}) {
        const engine::Result<engine::ScreenFileDescription> screen =
            engine::ScreenFileParser::parse("res/deep.csb", *text);
        EXPECT_FALSE(screen);
        EXPECT_EQ(screen.error().rfind("res/deep.csb: ", 0), 0u) << screen.error();
        EXPECT_FALSE(engine::SkeletonData::parseJson("armature/deep.json", *text, nullptr, 1.0f));
        EXPECT_FALSE(engine::ArmatureDataSet::parse("armature/deep_ske.json", *text, 1.0f));
        // Even a whole document this deep is refused: writing or copying it out would recurse.
        EXPECT_THROW(engine::JsonReader::parse("deep.json", *text), engine::JsonFormatError);
    }
}

TEST_F(SettingsFile, ADeeplyNestedPlayerDocumentKeepsTheDefaultsInsteadOfOverflowingTheStack) {
    const std::string deep = nestedArrays(1'000'000);
    const std::string record = std::string(R"({"level":7,"hint":3,"refresh":2,"score":50})");
    loadFrom("{}")->setStringForKey(UserInfo::kStorageKey, deep);
    auto user = UserInfo::create();
    user->setLocalData();
    EXPECT_EQ(user->getLevel(0), -1);

    UserData data;
    data.parseJson(deep);
    EXPECT_EQ(data.level, -1);
    data.parseJson(record);
    EXPECT_EQ(data.level, 7);
}

TEST(DeeplyNestedFiles, AConfigurationFileKeepsTheDefaultsInsteadOfOverflowingTheStack) {
    TempDir resources;
    std::filesystem::create_directories(resources.path() / "res");
    for (const char* name : {"res/configClassic.json", "res/configLevel.json"})
        std::ofstream(resources.file(name), std::ios::binary) << nestedArrays(1'000'000);
    auto* files = engine::FileUtils::getInstance();
    const std::string oldRoot = files->getResourceRoot();
    files->setResourceRoot(resources.path().string());
    files->purgeCachedEntries();
    const auto config = GameData::create();
    files->setResourceRoot(oldRoot);
    files->purgeCachedEntries();
    EXPECT_EQ(config->getGameInfo(0, 0), (GameInfo{0, 0, 0}));
    EXPECT_TRUE(config->getLevelMode().levels.empty());
    EXPECT_EQ(config->getMoveScore(1), 20);
}

TEST(HugePictures, AJpegClaimingAHugeSizeIsRefusedBeforeItsPixelsAreMade) {
    // Four kilobytes of a real JPEG whose header claims 16000 x 16000: decoded, it took 768 MB
    // and two more copies of a gigabyte. The fuzz seed ends with four bytes of flags.
    std::ifstream in(std::string(QUORVEL_SOURCE_DIR) + "/fuzz/seeds/encrypted_picture/jpeg-claiming-16000x16000",
                     std::ios::binary);
    std::vector<unsigned char> jpeg((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(jpeg.size(), 4u);
    jpeg.resize(jpeg.size() - 4);
    LogCapture log;
    EXPECT_TRUE(engine::Image::decode(jpeg.data(), jpeg.size()).isEmpty());
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_NE(log.messages()[0].find("picture refused"), std::string::npos);
}

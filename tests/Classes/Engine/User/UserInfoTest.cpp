#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Engine/User/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace {

const char* const kFreshDocument =
    R"({"enableMusic":1,"enableSound":1,"enableVibrate":1,"languageGame":0,"localDate":"","rateApp":0,)"
    R"("dataClassic":"{\"level\":-1,\"hint\":-1,\"refresh\":-1,\"score\":0}",)"
    R"("dataModern":"{\"level\":-1,\"hint\":-1,\"refresh\":-1,\"score\":0}"})";

// Each test gets its own writable path, so its key-value store starts empty.
class UserInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-user-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        engine::FileUtils::getInstance()->setWritablePath(folder.string());
        engine::UserDefault::destroyInstance();
    }
    void TearDown() override {
        engine::UserDefault::destroyInstance();
        std::filesystem::remove_all(folder);
        engine::Log::setEnabled(true);
    }
    static void store(const std::string& text) {
        engine::UserDefault::getInstance()->setStringForKey(UserInfo::kStorageKey, text);
    }
    static std::string stored() {
        return engine::UserDefault::getInstance()->getStringForKey(UserInfo::kStorageKey, "");
    }
    // A later run: the store is read back from its file.
    static std::unique_ptr<UserInfo> nextRun() {
        engine::UserDefault::destroyInstance();
        auto info = UserInfo::create();
        info->setLocalData();
        return info;
    }

    std::filesystem::path folder;
};

TEST_F(UserInfoTest, FirstRunAndTheStoredForm) {
    auto info = nextRun();
    for (int mode : {0, 1}) {
        EXPECT_EQ(info->getLevel(mode), -1);
        EXPECT_EQ(info->getHint(mode), -1);
        EXPECT_EQ(info->getRefresh(mode), -1);
        EXPECT_EQ(info->getScore(mode), 0);
    }
    EXPECT_TRUE(info->avaiableRateApp());
    EXPECT_EQ(info->languageGame, -1);
    info->languageGame = 0;
    info->saveUserData();
    EXPECT_EQ(stored(), kFreshDocument);
}

TEST_F(UserInfoTest, ProgressSurvivesARunPerMode) {
    {
        auto info = UserInfo::create();
        info->saveData(0, 3, 2, 1, 450);
        info->saveData(7, 9, 8, 6, 1200);
        info->enableMusic = 0;
        info->saveUserData();
    }
    auto info = nextRun();
    EXPECT_EQ(info->getLevel(0), 3);
    EXPECT_EQ(info->getHint(0), 2);
    EXPECT_EQ(info->getRefresh(0), 1);
    EXPECT_EQ(info->getScore(0), 450);
    EXPECT_EQ(info->getLevel(1), 9);
    EXPECT_EQ(info->getScore(1), 1200);
    EXPECT_EQ(info->enableMusic, 0);
    EXPECT_EQ(info->enableSound, 1);
}

TEST_F(UserInfoTest, LoadingTakesOnlyWellTypedMembers) {
    struct Case {
        const char* stored;
        int music, language, rated, classicLevel, classicHint, modernLevel;
        const char* date;
    };
    const Case cases[] = {
        // Nothing usable: every initial value stays.
        {"", 1, -1, 0, -1, -1, -1, ""},
        {"{not json", 1, -1, 0, -1, -1, -1, ""},
        {"[1,2]", 1, -1, 0, -1, -1, -1, ""},
        // Language without the level record.
        {R"({"languageGame":1})", 1, 1, 0, -1, -1, -1, ""},
        // A record stored as an object, not as a text, is left alone.
        {R"({"dataClassic":{"level":2},"dataModern":"{\"level\":5}"})", 1, -1, 0, -1, -1, 5, ""},
        // A record text with one member sets only that member; a broken record text is skipped.
        {R"({"dataClassic":"{\"hint\":4}","dataModern":"{broken"})", 1, -1, 0, -1, 4, -1, ""},
        // Wrong types and foreign members.
        {R"({"enableMusic":"0","languageGame":1.5,"rateApp":2,"localDate":7,"other":1})", 1, -1, 2, -1, -1, -1, ""},
        {R"({"enableMusic":0,"localDate":"07-03-2024","rateApp":1})", 0, -1, 1, -1, -1, -1, "07-03-2024"},
        {R"({"enableMusic":4294967296})", 1, -1, 0, -1, -1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store(c.stored);
        auto info = nextRun();
        EXPECT_EQ(info->enableMusic, c.music);
        EXPECT_EQ(info->languageGame, c.language);
        EXPECT_EQ(info->rated, c.rated);
        EXPECT_EQ(info->getLevel(0), c.classicLevel);
        EXPECT_EQ(info->getHint(0), c.classicHint);
        EXPECT_EQ(info->getLevel(1), c.modernLevel);
        EXPECT_EQ(info->localDate, c.date);
    }
}

TEST_F(UserInfoTest, EverySaveWritesTheWholeDocument) {
    store(R"({"rateApp":2,"dataModern":"{\"level\":4,\"hint\":1,\"refresh\":0,\"score\":80}"})");
    auto info = nextRun();
    EXPECT_TRUE(info->avaiableRateApp());
    info->rateApp();
    EXPECT_FALSE(info->avaiableRateApp());
    EXPECT_EQ(stored(),
              R"({"enableMusic":1,"enableSound":1,"enableVibrate":1,"languageGame":-1,"localDate":"","rateApp":1,)"
              R"("dataClassic":"{\"level\":-1,\"hint\":-1,\"refresh\":-1,\"score\":0}",)"
              R"("dataModern":"{\"level\":4,\"hint\":1,\"refresh\":0,\"score\":80}"})");
    info->saveLocalDate();
    EXPECT_EQ(nextRun()->localDate.size(), 10u);
}

TEST_F(UserInfoTest, AdNoticeIsNeverStored) {
    auto info = UserInfo::create();
    info->adNoticeShown = true;
    info->saveUserData();
    EXPECT_EQ(stored().find("adNotice"), std::string::npos);
    EXPECT_FALSE(nextRun()->adNoticeShown);
}

}  // namespace

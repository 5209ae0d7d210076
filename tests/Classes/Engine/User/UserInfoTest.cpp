/*
 * Checks how the player's settings and per-mode progress travel through one JSON text kept under
 * UserInfo::kStorageKey. The fixture gives each test an empty temporary folder; store() plants a
 * text, nextRun() drops the key-value store and loads a fresh UserInfo, and stored() shows what a
 * save left behind. That reload is what proves a value reached the file and not just memory. The
 * later tests plant damaged documents and look into the folder for the copies that loading sets
 * aside.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"

#include "Engine/User/UserInfo.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace {

// Compared as one exact string, so the order of the members counts as well as their values. The
// two mode records are themselves JSON texts held in strings, hence the escaped quotes.
const char* const kFreshDocument =
    R"({"enableMusic":1,"enableSound":1,"enableVibrate":1,"languageGame":0,"localDate":"","rateApp":0,)"
    R"("dataClassic":"{\"level\":-1,\"hint\":-1,\"refresh\":-1,\"score\":0}",)"
    R"("dataModern":"{\"level\":-1,\"hint\":-1,\"refresh\":-1,\"score\":0}"})";

// Each test gets its own writable path, so its key-value store starts empty.
class UserInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEnabled(false);
        // mkdtemp writes the final name over the X characters, so the pattern has to be a
        // modifiable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-user-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        engine::FileUtils::getInstance()->setWritablePath(folder.string());
        // Dropped after the path is set, so the next getInstance() starts on this folder and not
        // with entries an earlier test loaded.
        engine::UserDefault::destroyInstance();
    }
    void TearDown() override {
        // The store goes before its folder, leaving no instance tied to a deleted path.
        engine::UserDefault::destroyInstance();
        std::filesystem::remove_all(folder);
        engine::Log::setEnabled(true);
    }
    static void store(const std::string& text) {
        engine::UserDefault::getInstance()->setStringForKey(UserInfo::kStorageKey, text);
    }
    // A missing key and an empty text look the same here, because the default is empty.
    static std::string stored() {
        return engine::UserDefault::getInstance()->getStringForKey(UserInfo::kStorageKey, "");
    }
    // A later run: the store is read back from its file.
    static std::unique_ptr<UserInfo> nextRun() {
        // Without this the load could be answered from memory, and a value that was never written
        // to the file would go unnoticed.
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
    // The 0 for languageGame in kFreshDocument comes from this line; an untouched UserInfo holds
    // -1 there.
    info->languageGame = 0;
    info->saveUserData();
    EXPECT_EQ(stored(), kFreshDocument);
}

TEST_F(UserInfoTest, ProgressSurvivesARunPerMode) {
    {
        auto info = UserInfo::create();
        info->saveData(0, 3, 2, 1, 450);
        // Mode 7 is read back below as mode 1, so its record lands in the modern slot. The values
        // after the mode are level, hint, refresh and score.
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
    // A stored text followed by what loading must yield from it. Fields the text does not validly
    // set are expected at their initial values: music 1, language -1, rated 0, levels and hints
    // -1, an empty date.
    struct Case {
        const char* stored;
        int music, language, rated, classicLevel, classicHint, modernLevel;
        const char* date;
    };
    // Numbers must fit exactly: 1.5 is not cut to language 1, and 4294967296, which would wrap to
    // 0 in 32 bits, leaves the music at 1.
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
    // A stored 2 still allows rating; the 1 that rateApp() sets ends it.
    EXPECT_TRUE(info->avaiableRateApp());
    info->rateApp();
    EXPECT_FALSE(info->avaiableRateApp());
    // No saveUserData() was called, so rateApp() writes by itself. The planted text had no classic
    // record, yet the result spells one out with initial values, while the modern record comes
    // through unchanged.
    EXPECT_EQ(stored(),
              R"({"enableMusic":1,"enableSound":1,"enableVibrate":1,"languageGame":-1,"localDate":"","rateApp":1,)"
              R"("dataClassic":"{\"level\":-1,\"hint\":-1,\"refresh\":-1,\"score\":0}",)"
              R"("dataModern":"{\"level\":4,\"hint\":1,\"refresh\":0,\"score\":80}"})");
    info->saveLocalDate();
    EXPECT_EQ(nextRun()->localDate.size(), 10u);
}

// The copies of damaged player documents beside the settings, by content.
std::vector<std::string> keptCopies(const std::filesystem::path& folder) {
    std::vector<std::string> copies;
    const std::string prefix = std::string(UserInfo::kStorageKey) + ".corrupt-";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // rfind with position 0 can only match at the start, which makes this a starts-with test.
        if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        copies.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Directory order is unspecified; sorting lets the result be compared with a sorted list of
    // the planted texts.
    std::sort(copies.begin(), copies.end());
    return copies;
}

TEST_F(UserInfoTest, ADamagedDocumentIsCopiedAsideBeforeTheNextSaveAndKeepsWhatIsSound) {
    const std::string whole = R"({"enableMusic":0,"enableSound":1,"enableVibrate":1,"languageGame":1,"localDate":"",)"
                              R"("rateApp":0,"dataClassic":"{\"level\":7,\"hint\":3,\"refresh\":2,\"score\":900}",)"
                              R"("dataModern":"{\"level\":4,\"hint\":1,\"refresh\":0,\"score\":80}"})";
    struct Case {
        std::string stored;
        int classicLevel, classicScore, modernLevel;
    };
    // In order: the closing brace cut off, which loses everything; a wrongly typed setting beside
    // a sound record; a score of 1e308, too large for an int, which stays 0 while its level 7 is
    // read; a text that stops inside a record; and a 16 MiB broken record in front of a sound one.
    const std::vector<Case> cases = {
        {whole.substr(0, whole.size() - 1), -1, 0, -1},
        {R"({"enableMusic":"off","dataClassic":"{\"level\":7,\"score\":900}"})", 7, 900, -1},
        {R"({"dataClassic":"{\"level\":7,\"score\":1e308}","dataModern":"{\"level\":4}"})", 7, 0, 4},
        {R"({"dataClassic":"{\"level\":7,\"score\":900)", -1, 0, -1},
        {R"({"dataModern":"{\"level\":4}","dataClassic":")" + std::string(16 << 20, 'x') + "\"}", -1, 0, 4},
    };
    std::vector<std::string> kept;
    for (const Case& each : cases) {
        // Only the first 80 characters are traced, since the last case is over 16 million long.
        SCOPED_TRACE(each.stored.substr(0, 80));
        store(each.stored);
        LogCapture log;
        auto info = nextRun();
        int copyLines = 0;
        for (const std::string& line : log.messages()) copyLines += line.find("kept a copy in") != std::string::npos;
        EXPECT_EQ(copyLines, 1);
        EXPECT_EQ(info->getLevel(0), each.classicLevel);
        EXPECT_EQ(info->getScore(0), each.classicScore);
        EXPECT_EQ(info->getLevel(1), each.modernLevel);
        // The folder is not emptied between cases, so the list grows from one copy to five. A copy
        // that reused an earlier name would leave too few files.
        kept.push_back(each.stored);
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(keptCopies(folder), kept) << "every damaged text is kept whole, none over another";
        info->saveUserData();
        EXPECT_EQ(stored(), info->toJson());
    }
    // Bytes that are no UTF-8 are the player's text all the same: they pass through whole.
    const size_t date = whole.find(R"("localDate":"")") + 13;
    for (const std::string& sound : {whole, whole.substr(0, date) + "\xc3\x28" + whole.substr(date)}) {
        store(sound);
        auto info = nextRun();
        EXPECT_EQ(info->getScore(0), 900);
        info->saveUserData();
        EXPECT_EQ(stored(), sound);
    }
    EXPECT_EQ(keptCopies(folder).size(), cases.size()) << "a sound document is not copied";
}

TEST_F(UserInfoTest, TheCopyOfADamagedDocumentGoesBesideTheSettingsNotIntoTheCache) {
    const std::filesystem::path cache = folder / "cache";
    std::filesystem::create_directories(cache);
    auto* files = engine::FileUtils::getInstance();
    // Data path and writable path differ here, so the test can tell which of the two receives the
    // copy.
    files->setDataPath(folder.string());
    files->setWritablePath(cache.string());
    store(R"({"dataClassic":"{\"level\":7)");
    nextRun();
    EXPECT_EQ(keptCopies(folder).size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(cache));
    // Reset because the next SetUp sets only the writable path and would leave this one pointing
    // at a removed folder.
    files->setDataPath("");
}

TEST_F(UserInfoTest, AdNoticeIsNeverStored) {
    auto info = UserInfo::create();
    info->adNoticeShown = true;
    info->saveUserData();
    EXPECT_EQ(stored().find("adNotice"), std::string::npos);
    EXPECT_FALSE(nextRun()->adNoticeShown);
}

}  // namespace

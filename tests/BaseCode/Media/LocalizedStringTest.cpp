/*
 * Checks how LocalizedString turns text lines into keys and values, loads files into one shared
 * table and looks texts up in it. Each test starts with an empty table and a temporary resource
 * root, into which write() puts small language files. The tests go from single lines through whole
 * files to lookups by exact key or by the prefix of the user's language, and end with the shipped
 * files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "Engine/GameClient.h"
#include "Engine/User/UserInfo.h"
#include "Resources/LocalizedString.h"
#include "TempDir.h"
#include "engine/io/FileUtils.h"

namespace {

class LocalizedStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table is static, so entries from an earlier test would win over the ones loaded
        // here.
        LocalizedString::clear();
        engine::FileUtils::setDelegate(nullptr);
        engine::FileUtils::getInstance()->setResourceRoot(root.path().string());
        // Opening an output stream doesn't create folders, so the "res" files need this one first.
        std::filesystem::create_directories(root.path() / "res");
    }
    void TearDown() override {
        LocalizedString::clear();
        g_userInfo.reset();
        engine::FileUtils::setDelegate(nullptr);
    }
    void write(const std::string& name, const std::string& content) {
        // Binary mode keeps carriage returns and NUL bytes exactly as the test gives them.
        std::ofstream(root.file(name), std::ios::binary) << content;
    }

    TempDir root;
};

TEST_F(LocalizedStringTest, LineFormat) {
    struct Case {
        std::string line;
        bool entry;
        std::string key, value;
    };
    // The cases pin these rules. A comment mark anywhere, even within quotes, rejects the line. A
    // bare key ends one character before the equals sign, so "VI_TITLE=" gives "VI_TITL". The
    // first equals sign splits, so "a = b" survives as a value. All closing semicolons go, and
    // quotes protect inner and trailing spaces. A backslash followed by n becomes a line feed even
    // after another backslash. A final carriage return is dropped behind a quoted value but stays
    // in a bare one.
    const std::vector<Case> cases = {
        {"\"VI_TITLE\" = \"Xin chào\";", true, "VI_TITLE", "Xin chào"},
        {"\"VI_TITLE\"=\"Xin chào\";", true, "VI_TITLE", "Xin chào"},
        {"VI_TITLE = Xin chào;", true, "VI_TITLE", "Xin chào"},
        {"\tVI_TITLE\t=\tXin chào\t", true, "VI_TITLE", "Xin chào"},
        {"VI_TITLE=Xin chào", true, "VI_TITL", "Xin chào"},
        {"\"EN_MSG\" = \"Line one\\nLine two\";", true, "EN_MSG", "Line one\nLine two"},
        {"\"EN_BS\" = \"a\\\\nb\";", true, "EN_BS", "a\\\nb"},
        {"\"EN_SAY\" = \"He said \"hi\"\";", true, "EN_SAY", "He said \"hi\""},
        {"\"EN_EQ\" = \"a = b\";", true, "EN_EQ", "a = b"},
        {"\"EN_SEMI\" = \"many\";;;", true, "EN_SEMI", "many"},
        {"\"EN_LEVEL\" = \"Level: \";", true, "EN_LEVEL", "Level: "},
        {"\"EN_URL\" = \"see //site\";", false, "", ""},
        {"/* \"EN_A\" = \"x\"; */", false, "", ""},
        {"\"EN_B\" = \"x\"; */", false, "", ""},
        {"no equals sign here", false, "", ""},
        {"", false, "", ""},
        {" = x", true, "", "x"},
        {"=x", true, "", "x"},
        {"\"EN_EMPTY\" = \"\";", true, "EN_EMPTY", ""},
        {"\"EN_CR\" = \"quoted\";\r", true, "EN_CR", "quoted"},
        {"EN_CR = bare\r", true, "EN_CR", "bare\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Filled beforehand, so an expected empty key or value passes only if the parser really
        // wrote it.
        std::string key = "unset", value = "unset";
        ASSERT_EQ(LocalizedString::parseLine(c.line, key, value), c.entry);
        // For a rejected line nothing is checked about what the two outputs hold.
        if (!c.entry) continue;
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(value, c.value);
    }
}

TEST_F(LocalizedStringTest, LoadsLinesAndKeepsTheFirstEntryAcrossFiles) {
    // Comment marks reject only their own line: VI_ONLY stands between the opening and closing
    // marks and is still loaded.
    write("res/Localized_vi",
          "/* comment\n"
          "\"VI_ONLY\" = \"một\";\n"
          "not a comment but no entry either\n"
          "\"SHARED\" = \"first\";\n"
          "\"SHARED\" = \"second\";\n"
          "*/\n"
          "\"LAST\" = \"no line feed at the end\";");
    write("res/Localized_en", "\"SHARED\" = \"english\";\r\n\"EN_ONLY\" = \"one\";\r\n");
    LocalizedString::loadFile("res/Localized_vi");
    LocalizedString::loadFile("res/Localized_en");
    const std::map<std::string, std::string> expected = {
        {"VI_ONLY", "một"}, {"SHARED", "first"}, {"LAST", "no line feed at the end"}, {"EN_ONLY", "one"}};
    // SHARED keeps "first" against both the later line of its own file and the second file, so
    // load order decides which text wins.
    EXPECT_EQ(LocalizedString::table(), expected);
}

TEST_F(LocalizedStringTest, ContentEndsAtTheFirstNulAndMissingFilesAddNothing) {
    const char content[] = "\"A\" = \"1\";\n\"B\" = \"2\";\0\n\"C\" = \"3\";\n";
    // The explicit length keeps the NUL in the middle, and the 1 taken off is the literal's own
    // terminator. B ends at that NUL without a line feed and is still loaded.
    write("res/withNul", std::string(content, sizeof(content) - 1));
    LocalizedString::loadFile("res/withNul");
    LocalizedString::loadFile("res/missing");
    const std::map<std::string, std::string> expected = {{"A", "1"}, {"B", "2"}};
    EXPECT_EQ(LocalizedString::table(), expected);
}

TEST_F(LocalizedStringTest, GetLoadsTheVietnameseFileIntoAnEmptyTableAndFallsBackToTheKey) {
    write("res/Localized_vi", "\"VI_PLAY\" = \"Chơi\";\n");
    EXPECT_EQ(LocalizedString::get("VI_PLAY", "ignored"), "Chơi");
    // The second argument has no effect on the result; an unknown key comes back as it is.
    EXPECT_EQ(LocalizedString::get(std::string("UNKNOWN"), std::string("other text")), "UNKNOWN");
}

TEST_F(LocalizedStringTest, GetLocalizationPrefixesByTheLanguage) {
    write("res/Localized_vi", "\"VI_TITLE\" = \"Tiêu đề\";\n");
    write("res/Localized_en", "\"EN_TITLE\" = \"Title\";\n");
    LocalizedString::loadFile("res/Localized_vi");
    LocalizedString::loadFile("res/Localized_en");
    g_userInfo = UserInfo::create();
    struct Case {
        int language;
        std::string title, missing;
    };
    // 0 selects the VI_ prefix and the other values tried, even -1 and 7, select EN_. A missing
    // text returns the key with its prefix.
    for (const Case& c : {Case{0, "Tiêu đề", "VI_NOPE"}, Case{1, "Title", "EN_NOPE"}, Case{-1, "Title", "EN_NOPE"},
                          Case{7, "Title", "EN_NOPE"}}) {
        SCOPED_TRACE(c.language);
        g_userInfo->languageGame = c.language;
        EXPECT_EQ(LocalizedString::getLocalization("TITLE", ""), c.title);
        EXPECT_EQ(LocalizedString::getLocalization(std::string("NOPE"), std::string()), c.missing);
    }
}

TEST_F(LocalizedStringTest, ShippedFilesLoad) {
    engine::FileUtils::getInstance()->setResourceRoot(QUORVEL_BINARY_DIR "/assets");
    LocalizedString::loadFile("res/Localized_vi");
    LocalizedString::loadFile("res/Localized_en");
    EXPECT_EQ(LocalizedString::get("EN_LEVEL", ""), "Level: ");
    EXPECT_NE(LocalizedString::get("VI_TITLE", ""), "VI_TITLE");
    // Finding a line feed shows that the file's escaped form was converted on loading.
    EXPECT_NE(LocalizedString::get("EN_HOW_TO_PLAY", "").find('\n'), std::string::npos);
}

}  // namespace

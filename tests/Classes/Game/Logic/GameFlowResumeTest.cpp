// A game left in the middle comes back at the next start.
#include "GameFlowFixture.h"

namespace {

using namespace gameflow;

std::string oddPicture(const std::string& kept) {
    rapidjson::Document document;
    document.Parse(kept.c_str());
    if (!document.IsObject()) return {};
    for (auto& cell : document["now"]["board"].GetArray()) {
        if (cell.GetInt() < 1) continue;
        cell.SetInt(cell.GetInt() == 1 ? 2 : 1);
        break;
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return buffer.GetString();
}

class ResumeTest : public GameFlowTest {
protected:
    std::filesystem::path resumeFile() const { return resources.root / "data" / ResumeStore::kFileName; }
    // The program ends and starts again, as after closing the window (or SIGTERM, which ends
    // the run the same way).
    void quitAndStartAgain() {
        g_logic->keepForResume();
        g_logic.reset();
        g_userInfo = UserInfo::create();
        g_userInfo->setLocalData();
        g_logic = GameLogic::create();
        screen->received.clear();
    }
    BoardSnapshot now() const {
        return {*g_logic->getBoard(),     g_logic->getGameTime(),  g_logic->getScore(),
                g_logic->getScoreOneGame(), g_logic->getNumHint(), g_logic->getNumRefresh()};
    }
    // The clock runs on for the frames that bring the board in (`seconds` at most).
    static void expectSame(const BoardSnapshot& a, const BoardSnapshot& b, float seconds = 3.0f / 60) {
        EXPECT_EQ(a.board, b.board);
        EXPECT_NEAR(a.gameTime, b.gameTime, seconds);
        EXPECT_EQ(a.score, b.score);
        EXPECT_EQ(a.scoreOneGame, b.scoreOneGame);
        EXPECT_EQ(a.numHint, b.numHint);
        EXPECT_EQ(a.numRefresh, b.numRefresh);
    }
    int asideCount() const {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(resources.root / "data"))
            n += entry.path().filename().string().rfind(std::string(ResumeStore::kFileName) + ".corrupt-", 0) == 0;
        return n;
    }
};

TEST_F(ResumeTest, QuittingMidLevelBringsBackTheSameBoardTimeAndScore) {
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        startGame(mode);
        playPair();
        playPair();
        frames(200);
        const BoardSnapshot left = now();
        const BoardSnapshot start = g_logic->getLevelStart();
        quitAndStartAgain();
        startGame(mode);
        EXPECT_TRUE(g_logic->isResumedGame());
        expectSame(now(), left);
        // F5 on the resumed game still knows how the level was dealt.
        g_handlerMsg->addMessageByFrame(ACTION_RESTART_LEVEL, 0, nullptr);
        ASSERT_TRUE(runUntil(GUI_NEW_GAME));
        expectSame(now(), start);
        g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
        ASSERT_TRUE(runUntil(GUI_BACK_TO_MENU));
    }
}

TEST_F(ResumeTest, TheKeptGameIsWrittenAtEveryMatchAndGoneOnceTheGameEndsOrIsLeft) {
    startGame(1);
    playPair();
    // Killed now, without the exit's save: the match was written.
    const BoardSnapshot afterMatch = now();
    g_logic.reset();
    g_logic = GameLogic::create();
    startGame(1);
    // The frames after the match (the path drawn, the board checked) are not in the file.
    expectSame(now(), afterMatch, 0.5f);

    g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
    ASSERT_TRUE(runUntil(GUI_BACK_TO_MENU));
    quitAndStartAgain();
    startGame(1);
    EXPECT_FALSE(g_logic->isResumedGame());

    playUntilSaved();
    quitAndStartAgain();
    startGame(1);
    EXPECT_FALSE(g_logic->isResumedGame());
    EXPECT_EQ(g_logic->getLevel(), 2);
    EXPECT_EQ(asideCount(), 0);
}

// A kept game that is not the one being started, or a damaged file, is kept aside and the
// level is dealt as always.
TEST_F(ResumeTest, AStaleOrDamagedFileIsSetAsideAndTheLevelDealtAsToday) {
    startGame(1);
    playPair();
    g_logic->keepForResume();
    std::string kept;
    {
        std::ifstream in(resumeFile());
        std::stringstream text;
        text << in.rdbuf();
        kept = text.str();
    }
    ASSERT_FALSE(kept.empty());
    const auto replaced = [&kept](const std::string& from, const std::string& to) {
        std::string text = kept;
        const size_t at = text.find(from);
        return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
    };
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "{\"mode\":1,"},
        {"not an object", "[1,2]"},
        {"another mode", replaced("\"mode\":1", "\"mode\":0")},
        {"another level", replaced("\"level\":1", "\"level\":7")},
        {"another size", replaced("\"rows\":9", "\"rows\":10")},
        {"a board of the wrong length", replaced("\"board\":[-1,", "\"board\":[")},
        {"a piece in the wall", replaced("\"board\":[-1,", "\"board\":[3,")},
        {"pieces that do not pair", oddPicture(kept)},
        {"more time than the level has", replaced("\"gameTime\":", "\"gameTime\":9")},
        {"a time below zero", replaced("\"gameTime\":", "\"gameTime\":-")},
    };
    int aside = 0;
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(text.empty());
        g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
        ASSERT_TRUE(runUntil(GUI_BACK_TO_MENU));
        std::ofstream(resumeFile(), std::ios::trunc) << text;
        quitAndStartAgain();
        startGame(1);
        EXPECT_FALSE(g_logic->isResumedGame());
        EXPECT_EQ(g_logic->getScoreOneGame(), 0);
        EXPECT_NEAR(g_logic->getGameTime(), 300.0f, 0.5f);
        EXPECT_EQ(asideCount(), ++aside);
    }
}

// Quitting during the hint's rest is no way round it: the next start has the rest that was left.
TEST_F(ResumeTest, TheHintsRestComesBackWithTheGame) {
    startGame(1);
    g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_AFTER_MATCH));
    frames(60 * 5);
    const int rest = g_logic->getSecondLockHint();
    ASSERT_TRUE(g_logic->isHintLocked());
    ASSERT_GT(rest, 20);
    quitAndStartAgain();
    startGame(1);
    ASSERT_TRUE(g_logic->isResumedGame());
    EXPECT_TRUE(g_logic->isHintLocked());
    EXPECT_EQ(g_logic->getSecondLockHint(), rest);
    const int hints = g_logic->getNumHint();
    g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
    frames(3);
    EXPECT_EQ(g_logic->getNumHint(), hints);
    frames(60 * (rest + 1));
    EXPECT_FALSE(g_logic->isHintLocked());
}

}  // namespace

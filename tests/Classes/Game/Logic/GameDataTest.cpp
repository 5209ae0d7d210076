#include <gtest/gtest.h>

#include <memory>

#include "Game/Logic/GameData.h"
#include "TestResources.h"

namespace {

TEST(GameData, ClassicFileSetsWhatItNamesAndKeepsTheRest) {
    TestResources resources;
    resources.write("res/configClassic.json", R"({"row":9,"col":12,"time":300,"addHint":7})");
    auto data = GameData::create();
    EXPECT_EQ(data->getGameInfo(0, 5), (GameInfo{9, 12, 300}));
    EXPECT_EQ(data->getMoveScore(0), 20);
    EXPECT_EQ(data->getAddRefresh(0), 1);
    EXPECT_EQ(data->getInitRefresh(0), 18);
    EXPECT_EQ(data->getInitHint(0), 0);
    EXPECT_EQ(data->getAddHint(0), 0);
}

TEST(GameData, LevelIndexIsClampedToTheList) {
    TestResources resources;
    resources.write("res/configLevel.json",
                    R"({"moveScore":25,"addHint":3,"levels":[{"row":9,"col":12,"time":100},
                        {"row":10,"col":12,"time":110},{"row":11,"col":16,"time":120}]})");
    auto data = GameData::create();
    EXPECT_EQ(data->getGameInfo(1, 0), (GameInfo{9, 12, 100}));
    EXPECT_EQ(data->getGameInfo(1, 2), (GameInfo{11, 16, 120}));
    EXPECT_EQ(data->getGameInfo(1, 7), (GameInfo{11, 16, 120}));
    EXPECT_EQ(data->getGameInfo(1, -1), (GameInfo{11, 16, 120}));
    EXPECT_EQ(data->getMoveScore(1), 25);
    EXPECT_EQ(data->getAddHint(1), 3);
    EXPECT_EQ(data->getInitHint(1), 4);
    EXPECT_EQ(data->getInitRefresh(1), 2);
    EXPECT_EQ(data->getAddRefresh(1), 1);
    // Any mode but 1 is classic.
    EXPECT_EQ(data->getGameInfo(2, 0), data->getGameInfo(0, 0));
}

TEST(GameData, BrokenFilesKeepTheDefaults) {
    TestResources resources;
    resources.write("res/configClassic.json", R"({"row":9,"col":12,})");
    resources.write("res/configLevel.json", R"({"moveScore":"lots","hint":6,"levels":[{"row":9,"col":12,"time":90},
                        {"row":9,"col":12},{"row":13,"col":20,"time":400}]})");
    auto data = GameData::create();
    EXPECT_EQ(data->getGameInfo(0, 0), (GameInfo{0, 0, 0}));
    EXPECT_NE(resources.log().find("load file json classic fail"), std::string::npos);
    // A wrongly typed member keeps its default and spares the others.
    EXPECT_EQ(data->getMoveScore(1), 20);
    EXPECT_EQ(data->getInitHint(1), 6);
    // A level without its time ends the list there rather than renumbering the rest.
    EXPECT_EQ(data->getGameInfo(1, 1), (GameInfo{9, 12, 90}));
    EXPECT_EQ(data->getLevelMode().levels.size(), 1u);
}

TEST(GameData, MissingFilesAndForeignRoots) {
    TestResources resources;
    resources.write("res/configClassic.json", "[1,2,3]");
    auto data = GameData::create();
    EXPECT_NE(resources.log().find("load file json level fail"), std::string::npos);
    EXPECT_EQ(resources.log().find("load file json classic fail"), std::string::npos);
    EXPECT_EQ(data->getInitRefresh(0), 18);
    // No level configured: level mode plays the classic board instead of reading nothing.
    EXPECT_EQ(data->getGameInfo(1, 0), data->getGameInfo(0, 0));
}

// What ships has to make playable boards: an even number of pieces (a multiple of four where
// the size allows it, so every picture comes four times), pieces at all, and time to play.
TEST(GameData, ShippedBoardsArePlayable) {
    TestResources resources;
    resources.useShippedConfiguration();
    auto data = GameData::create();
    std::vector<GameInfo> boards = data->getLevelMode().levels;
    ASSERT_GE(boards.size(), 26u);
    EXPECT_EQ(boards.front().row, 9);
    EXPECT_EQ(boards.front().col, 12);
    bool reachesFullBoard = false;
    boards.push_back(data->getGameInfo(0, 0));
    for (const GameInfo& board : boards) {
        SCOPED_TRACE(testing::Message() << board.row << "x" << board.col);
        EXPECT_GE(board.row, 5);
        EXPECT_GE(board.col, 5);
        EXPECT_LE(board.row, 13);
        EXPECT_LE(board.col, 20);
        const int pieces = (board.row - 4) * (board.col - 4);
        EXPECT_EQ(pieces % 4, 0);
        EXPECT_LE(pieces / 4, 36);
        EXPECT_GT(board.time, 0);
        reachesFullBoard = reachesFullBoard || (board.row == 13 && board.col == 20);
    }
    EXPECT_TRUE(reachesFullBoard);
    EXPECT_GT(data->getMoveScore(0), 0);
    EXPECT_GT(data->getMoveScore(1), 0);
}

}  // namespace

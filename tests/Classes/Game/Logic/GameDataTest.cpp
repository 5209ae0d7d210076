#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "Game/Logic/ConfigFile.h"
#include "Game/Logic/GameData.h"
#include "TestResources.h"

namespace {

// Classic mode has one board, so the level index 5 has no effect. The addHint in the file is not
// taken up either: classic mode reports 0 for it.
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
    // With three levels, both 7 and -1 select the last one. An index below zero does not fall back
    // to the first level.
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
    // The trailing comma makes the whole text invalid JSON, so even the well-formed row and col
    // are lost and the board stays 0 x 0.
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
    // An array is valid JSON, so no load failure is logged for the classic file, yet it has no
    // members to read and the defaults stand. The level file does not exist, which does log a
    // failure.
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
    // The classic board joins the list so that the loop holds it to the same limits as the levels.
    boards.push_back(data->getGameInfo(0, 0));
    for (const GameInfo& board : boards) {
        SCOPED_TRACE(testing::Message() << board.row << "x" << board.col);
        EXPECT_GE(board.row, 5);
        EXPECT_GE(board.col, 5);
        EXPECT_LE(board.row, 13);
        EXPECT_LE(board.col, 20);
        // Two rows and two columns on each side hold no pieces. A 9 x 12 board has 5 * 8 = 40
        // pieces, or 10 pictures four times each, and 13 x 20 has 144 pieces, which is exactly the
        // limit of 36 pictures.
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

// Ties one key of one file to its accepted range and to the getter that shows the result. The
// reader is a plain function pointer, so the lambdas in the table must not capture anything.
struct BoundedMember {
    const char* file;
    const char* key;
    int min;
    int max;
    int (*read)(const GameData&);
};

// Every number of both files, with the range it is accepted in and how the game sees it.
const std::vector<BoundedMember>& boundedMembers() {
    static const std::vector<BoundedMember> members = {
        {ClassicMode::kFileName, "row", GameInfo::kMinRows, GameInfo::kMaxRows,
         [](const GameData& d) { return d.getGameInfo(0, 0).row; }},
        {ClassicMode::kFileName, "col", GameInfo::kMinCols, GameInfo::kMaxCols,
         [](const GameData& d) { return d.getGameInfo(0, 0).col; }},
        {ClassicMode::kFileName, "time", 0, GameInfo::kMaxTime,
         [](const GameData& d) { return d.getGameInfo(0, 0).time; }},
        {ClassicMode::kFileName, "moveScore", 0, ConfigFile::kCount.max,
         [](const GameData& d) { return d.getMoveScore(0); }},
        {ClassicMode::kFileName, "addRefresh", 0, ConfigFile::kCount.max,
         [](const GameData& d) { return d.getAddRefresh(0); }},
        {ClassicMode::kFileName, "refresh", 0, ConfigFile::kCount.max,
         [](const GameData& d) { return d.getInitRefresh(0); }},
        {ClassicMode::kFileName, "hint", 0, ConfigFile::kCount.max, [](const GameData& d) { return d.getInitHint(0); }},
        {LevelMode::kFileName, "moveScore", 0, ConfigFile::kCount.max,
         [](const GameData& d) { return d.getMoveScore(1); }},
        {LevelMode::kFileName, "addRefresh", 0, ConfigFile::kCount.max,
         [](const GameData& d) { return d.getAddRefresh(1); }},
        {LevelMode::kFileName, "addHint", 0, ConfigFile::kCount.max, [](const GameData& d) { return d.getAddHint(1); }},
        {LevelMode::kFileName, "refresh", 0, ConfigFile::kCount.max,
         [](const GameData& d) { return d.getInitRefresh(1); }},
        {LevelMode::kFileName, "hint", 0, ConfigFile::kCount.max, [](const GameData& d) { return d.getInitHint(1); }},
    };
    return members;
}

// A number out of its range is refused with a line naming it and read as a missing member,
// so 2147483647 rows never reach the board and a negative score never reaches the counters.
TEST(GameData, NumbersOutOfRangeAreRefusedAndReadAsMissing) {
    for (const BoundedMember& member : boundedMembers()) {
        // Reads the default with no file written. The temporary resources end with the lambda,
        // before the loop sets up its own.
        const int fallback = [&] {
            TestResources resources;
            return member.read(*GameData::create());
        }();
        // Tries both limits, one step past each, the ends of int and a number beyond int. The LL
        // suffixes make the steps in 64 bits, so they cannot overflow int.
        for (long long value :
             {static_cast<long long>(member.min), static_cast<long long>(member.max), member.min - 1LL,
              member.max + 1LL, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX), 1LL << 40}) {
            SCOPED_TRACE(testing::Message() << member.file << " " << member.key << " = " << value);
            TestResources resources;
            resources.write(member.file, std::string("{\"") + member.key + "\":" + std::to_string(value) + "}");
            // The comparison is done in 64 bits, before the cast. Narrowing 1LL << 40 first could
            // turn it into a number inside the range.
            const bool accepted = value >= member.min && value <= member.max;
            EXPECT_EQ(member.read(*GameData::create()), accepted ? static_cast<int>(value) : fallback);
            const std::string line = std::string(member.file) + ": " + member.key + ": ";
            // The log line must appear exactly when the value is refused, so a line about an
            // accepted value fails as well.
            EXPECT_EQ(resources.log().find(line) != std::string::npos, !accepted) << resources.log();
        }
    }
}

// A level with a board or time out of range ends the list as a level with a member missing does.
TEST(GameData, LevelOutOfRangeEndsTheListThere) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {R"({"row":5,"col":6,"time":0})", true},
        // An odd number of pieces: one of them could never be matched.
        {R"({"row":9,"col":9,"time":60})", false},
        {R"({"row":13,"col":20,"time":3600})", true},
        {R"({"row":4,"col":12,"time":60})", false},
        {R"({"row":14,"col":12,"time":60})", false},
        {R"({"row":9,"col":4,"time":60})", false},
        {R"({"row":9,"col":21,"time":60})", false},
        {R"({"row":9,"col":12,"time":-1})", false},
        {R"({"row":9,"col":12,"time":3601})", false},
        {R"({"row":2147483647,"col":2147483647,"time":60})", false},
        {R"({"row":9.5,"col":12,"time":60})", false},
        {R"({"row":9,"col":12,"time":1e300})", false},
        {R"({"row":null,"col":12,"time":60})", false},
        {R"([9,12,60])", false},
    };
    for (const auto& [level, accepted] : cases) {
        SCOPED_TRACE(level);
        TestResources resources;
        resources.write(LevelMode::kFileName,
                        R"({"levels":[{"row":9,"col":12,"time":100},)" + level + R"(,{"row":10,"col":12,"time":50}]})");
        auto data = GameData::create();
        EXPECT_EQ(data->getLevelMode().levels.size(), accepted ? 3u : 1u);
        EXPECT_EQ(data->getGameInfo(1, 2), accepted ? (GameInfo{10, 12, 50}) : (GameInfo{9, 12, 100}));
        EXPECT_EQ(resources.log().find("levels from it on are ignored") != std::string::npos, !accepted);
    }
}

// A classic board with an odd number of pieces could only be lost: its columns are refused with
// the line any number out of range gets.
TEST(GameData, ClassicBoardWithAnOddNumberOfPiecesIsRefused) {
    const std::vector<std::pair<std::string, GameInfo>> cases = {
        {R"({"row":9,"col":9,"time":60})", {9, 0, 60}},   {R"({"row":7,"col":5,"time":60})", {7, 0, 60}},
        {R"({"row":5,"col":5,"time":60})", {5, 0, 60}},   {R"({"row":7,"col":7,"time":60})", {7, 0, 60}},
        {R"({"row":9,"col":10,"time":60})", {9, 10, 60}}, {R"({"row":6,"col":9,"time":60})", {6, 9, 60}},
    };
    for (const auto& [file, board] : cases) {
        SCOPED_TRACE(file);
        TestResources resources;
        resources.write("res/configClassic.json", file);
        EXPECT_EQ(GameData::create()->getGameInfo(0, 0), board);
        const bool refused = board.col == 0;
        EXPECT_EQ(resources.log().find("res/configClassic.json: col: ") != std::string::npos, refused)
            << resources.log();
        if (refused) {
            EXPECT_NE(resources.log().find("an odd number; keeping 0"), std::string::npos) << resources.log();
        }
    }
}

}  // namespace

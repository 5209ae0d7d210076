#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "BaseMessage/HandlerMessage.h"
#include "BaseMessage/IHandlerMessage.h"
#include "BaseMessage/Message.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Engine/PlayServices/PlayServicesListener.h"
#include "Engine/User/UserInfo.h"
#include "Game/Logic/BoardSize.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/Move.h"
#include "Game/Logic/ResumeStore.h"
#include "Game/Logic/RandomSource.h"
#include "TestResources.h"
#include "engine/base/Director.h"
#include "engine/io/UserDefault.h"
#include "plugins/playgames/PlayGames.h"

// Sections of this file (each starts at a line "// ---- [SECTION] <name> ----"):
// The screen's stand-in and the fixture, Winning, losing and hints, Dead boards and stray actions,
// Limits of the stored progress, Shuffle and undo, Relaxed games and restarts,
// Shown hints and board sizes, Resuming a left game

// ---- [SECTION] The screen's stand-in and the fixture ----
namespace {

// The frame number and the hint lock are sampled on arrival, since both will have moved on by the
// time a test looks at them.
struct Received {
    int id;
    std::shared_ptr<void> payload;
    unsigned frame;
    int secondsLocked;
};

// Routes actions to the game logic and plays the game screen's part for the screen messages:
// what it sends back, and when, without drawing anything.
class ScreenStandIn : public IHandlerMessage {
public:
    std::vector<Received> received;

    // Payloads travel as shared_ptr<void>, so the cast has to name the type that was really
    // stored. The queue hands over a Message here.
    void onNotify(std::shared_ptr<void> payload) override { doMessage(std::static_pointer_cast<Message>(payload)); }
    void doMessage(std::shared_ptr<Message> msg) override {
        const int id = msg->getMsgId();
        // Ids below 1000 are actions for the logic and are not recorded. Counts and id lists
        // therefore hold screen messages only.
        if (id < 1000) {
            if (g_logic) g_logic->update(id, msg->getPayload());
            return;
        }
        received.push_back(
            {id, msg->getPayload(), engine::Director::getInstance()->getTotalFrames(), g_logic->getSecondLockHint()});
        switch (id) {
            // Without these answers a game would stall: readiness starts the new game, and a match
            // leads to GUI_AFTER_MATCH and then to the board check. A lost game asks for the save
            // just as a won one does, so GUI_GAME_SAVED follows both endings.
            case GUI_LOGIC_READY: g_handlerMsg->addMessageByFrame(ACTION_NEW_GAME, 20, nullptr); break;
            case GUI_PAIR_MATCHED: g_handlerMsg->addMessage(GUI_AFTER_MATCH, 0.15f, nullptr); break;
            case GUI_AFTER_MATCH: g_handlerMsg->addMessageByFrame(ACTION_CHECK_BOARD, 0, nullptr); break;
            case GUI_TIME_OUT:
            case GUI_LEVEL_CLEAR: g_handlerMsg->addMessageByFrame(ACTION_SAVE_GAME, 0, nullptr); break;
            default: break;
        }
    }
    std::vector<int> ids() const {
        std::vector<int> list;
        for (const Received& r : received) list.push_back(r.id);
        return list;
    }
    int count(int id) const {
        int n = 0;
        for (const Received& r : received) n += r.id == id;
        return n;
    }
    // The result points into the list, so it holds only until another message arrives or the list
    // is cleared. It is null when the id has not been received.
    const Received* last(int id) const {
        for (auto it = received.rbegin(); it != received.rend(); ++it)
            if (it->id == id) return &*it;
        return nullptr;
    }
};

std::shared_ptr<void> cell(int id) { return std::make_shared<int>(id); }

// A message without a payload gives an empty list. Any other payload must be a Move, because the
// cast is not checked.
std::vector<int> cellsOf(const std::shared_ptr<void>& payload) {
    return payload ? std::static_pointer_cast<Move>(payload)->cells : std::vector<int>{};
}

class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Written before the logic is created, which is when the configuration is read. A test
        // that rewrites a file has to create the logic again for it to count.
        resources.write("res/configClassic.json", R"({"row":9,"col":12,"time":200,"hint":0,"refresh":3})");
        resources.write("res/configLevel.json", R"({"hint":4,"refresh":2,"addHint":2,"addRefresh":1,
            "levels":[{"row":9,"col":12,"time":300},{"row":10,"col":12,"time":150}]})");
        engine::Log::setEnabled(false);
        // Drops the director left by an earlier test before anything is scheduled, so the
        // scheduling below goes to the new instance.
        engine::Director::destroyInstance();
        RandomSource::getInstance().seed(2024);
        screen = std::make_shared<ScreenStandIn>();
        g_handlerMsg = HandlerMessage::create(screen);
        g_userInfo = UserInfo::create();
        g_userInfo->setLocalData();
        g_logic = GameLogic::create();
        client = GameClient::create();
        // Interval 0 runs the client's update in each frame. The callback reaches the client
        // through this fixture, so TearDown has to unschedule it before releasing the client.
        engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { client->update(dt); },
                                                                  client.get(), 0.0f, false, "test frame");
        plugins::PlayGames::getInstance().reset();
        plugins::PlayGames::getInstance().setListener(PlayServicesListener::getInstance());
        plugins::PlayGames::getInstance().init();
    }
    void TearDown() override {
        plugins::PlayGames::getInstance().setListener(nullptr);
        plugins::PlayGames::getInstance().reset();
        engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(client.get());
        client.reset();
        g_logic.reset();
        g_userInfo.reset();
        g_handlerMsg.reset();
        engine::Director::destroyInstance();
        engine::Log::setEnabled(true);
    }

    // A test second is 60 of these frames.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->drawScene();
    }
    // Runs frames until the screen has received id (true) or the limit is reached (false).
    bool runUntil(int id, int limit = 60 * 60) {
        // Remembers how many messages were there at the call, so an earlier message with the same
        // id does not satisfy the wait. The default limit of 3600 frames is one minute of play.
        const size_t before = screen->received.size();
        for (int i = 0; i < limit; ++i) {
            frames(1);
            for (size_t k = before; k < screen->received.size(); ++k)
                if (screen->received[k].id == id) return true;
        }
        return false;
    }
    void startGame(int mode) {
        g_handlerMsg->addMessageByFrame(ACTION_INIT_LOGIC, 0, std::make_shared<int>(mode));
        ASSERT_TRUE(runUntil(GUI_NEW_GAME));
        ASSERT_EQ(g_logic->getGameState(), PLAYING);
    }
    // The player touches both ends of a pair the board offers, as fast as the screen lets them.
    void playPair() {
        // The hint is a path of cells whose first and last entries are the two pieces. The cells
        // between them are only the way.
        const std::vector<int> path = g_logic->hint();
        ASSERT_GE(path.size(), 2u);
        g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(path.front()));
        g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(path.back()));
        // After this the loop draws frames until the queue reports no current message (-1), so the
        // follow-up to the match is not left pending when the next pair is touched.
        ASSERT_TRUE(runUntil(GUI_AFTER_MATCH));
        while (g_handlerMsg->getCurMsgId() != -1) frames(1);
    }
    void playUntilSaved() {
        // A recorded GUI_GAME_SAVED ends the loop at once, even one from an earlier game, so a
        // test playing a second game must clear the list first. The limit of 200 also counts the
        // single frames spent waiting between the win and the save.
        for (int pair = 0; pair < 200 && !screen->last(GUI_GAME_SAVED); ++pair) {
            if (g_logic->getGameState() != PLAYING) {
                frames(1);
                continue;
            }
            playPair();
            // A fatal failure inside playPair leaves only that helper. Without this check the loop
            // would go on with a broken game.
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(screen->last(GUI_GAME_SAVED));
    }
    static std::string stored() {
        return engine::UserDefault::getInstance()->getStringForKey(UserInfo::kStorageKey, "");
    }
    // The record is kept as a string inside the outer JSON text, so its quotes appear there with a
    // backslash. The raw strings contain those backslashes literally.
    static std::string record(int level, int hint, int refresh, int score) {
        return R"({\"level\":)" + std::to_string(level) + R"(,\"hint\":)" + std::to_string(hint) + R"(,\"refresh\":)" +
               std::to_string(refresh) + R"(,\"score\":)" + std::to_string(score) + "}";
    }
    // A file that was never written reads as empty text.
    std::string leaderboardFile() const {
        std::ifstream in(resources.root / "data" / plugins::PlayGames::kFileName);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TestResources resources;
    std::shared_ptr<ScreenStandIn> screen;
    std::unique_ptr<GameClient> client;
};

// ---- [SECTION] Winning, losing and hints ----
TEST_F(GameFlowTest, WinningALevelScoresPairsAndSecondsAndStoresProgress) {
    startGame(1);
    EXPECT_EQ(screen->ids(), (std::vector<int>{GUI_LOGIC_READY, GUI_NEW_GAME}));

    // Two different pictures: both are marked, then both unmarked, and nothing scores.
    const std::vector<int>& board = *g_logic->getBoard();
    // Takes the first piece on the board and the first later one with a different picture.
    int a = -1, b = -1;
    for (int id = 0; id < static_cast<int>(board.size()) && b < 0; ++id) {
        if (board[id] < 1) continue;
        if (a < 0)
            a = id;
        else if (board[id] != board[a])
            b = id;
    }
    // Kept so that the pointer can be compared below: the screen must get the very payload that
    // was sent, not a copy of it.
    auto first = cell(a);
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, first);
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(b));
    ASSERT_TRUE(runUntil(GUI_UNSELECT));
    EXPECT_EQ(screen->count(GUI_PIECE_CHOSEN), 2);
    // Entries 0 and 1 are the two start-up messages, so entry 2 is the first touch.
    EXPECT_EQ(screen->received[2].payload, first);
    EXPECT_EQ(cellsOf(screen->last(GUI_UNSELECT)->payload), (std::vector<int>{a, b}));
    EXPECT_EQ(g_logic->getScore(), 0);
    EXPECT_TRUE(g_logic->getChosenCells().empty());

    // A third touch while a pair is being resolved is ignored.
    const std::vector<int> pair = g_logic->hint();
    // Ends as the last piece that belongs to neither end of the pair.
    int other = -1;
    for (int id = 0; id < static_cast<int>(board.size()); ++id)
        if (board[id] >= 1 && id != pair.front() && id != pair.back()) other = id;
    screen->received.clear();
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(pair.front()));
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(pair.back()));
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(other));
    ASSERT_TRUE(runUntil(GUI_AFTER_MATCH));
    // Two and not three: the extra touch was never marked.
    EXPECT_EQ(screen->count(GUI_PIECE_CHOSEN), 2);
    EXPECT_EQ(cellsOf(screen->last(GUI_PAIR_MATCHED)->payload), pair);
    EXPECT_EQ(g_logic->getScore(), 20);

    playUntilSaved();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(screen->ids().back(), GUI_GAME_SAVED);
    EXPECT_EQ(screen->count(GUI_LEVEL_CLEAR), 1);
    EXPECT_EQ(g_logic->getResult(), WIN);
    EXPECT_EQ(g_logic->getGameState(), IDLE);
    EXPECT_EQ(g_logic->getLevel(), 2);
    // The bonus is the time left in whole seconds. Above 250 of the level's 300 means that play
    // took less than 50 seconds.
    const int bonus = static_cast<int>(g_logic->getGameTime());
    EXPECT_GT(bonus, 250);
    EXPECT_EQ(g_logic->getBonusOneGame(), bonus);
    // 9 x 12 holds 40 pieces, so 20 pairs at 20 points give 400. The bonus is counted in the total
    // but not in this figure.
    EXPECT_EQ(g_logic->getScoreOneGame(), 20 * 20);
    EXPECT_EQ(g_logic->getScore(), 20 * 20 + bonus);
    // The 4 hints and 2 refreshes at the start grow by the addHint of 2 and the addRefresh of 1
    // when the level is won.
    EXPECT_EQ(g_logic->getNumHint(), 4 + 2);
    EXPECT_EQ(g_logic->getNumRefresh(), 2 + 1);
    // The classic record still has its -1 values, which shows that a win in level mode writes only
    // its own mode's progress.
    EXPECT_EQ(stored(), R"({"enableMusic":1,"enableSound":1,"enableVibrate":1,"languageGame":-1,"localDate":"",)"
                        R"("rateApp":0,"dataClassic":")" +
                            record(-1, -1, -1, 0) + R"(","dataModern":")" + record(2, 6, 3, 400 + bonus) + R"("})");
    // The score is looked for in the leaderboard file a few frames after the save.
    frames(3);
    EXPECT_NE(leaderboardFile().find("\"score\":" + std::to_string(400 + bonus)), std::string::npos);

    // The next game starts from what was stored: level 2 is the 10 x 12 board.
    screen->received.clear();
    startGame(1);
    EXPECT_EQ(g_logic->getBoardSize()[0], 10);
    EXPECT_EQ(g_logic->getScore(), 400 + bonus);
}

TEST_F(GameFlowTest, ClassicWinAddsRefreshesButNoHints) {
    startGame(0);
    playUntilSaved();
    ASSERT_FALSE(HasFatalFailure());
    const int bonus = g_logic->getBonusOneGame();
    EXPECT_EQ(g_logic->getLevel(), 2);
    EXPECT_EQ(g_logic->getNumHint(), 0);
    // The file gives 3 refreshes and names no addRefresh, so the default of 1 makes it 4.
    EXPECT_EQ(g_logic->getNumRefresh(), 4);
    EXPECT_EQ(g_userInfo->getScore(0), 400 + bonus);
    EXPECT_EQ(g_userInfo->getLevel(1), -1);
    EXPECT_NE(stored().find(R"("dataClassic":")" + record(2, 0, 4, 400 + bonus) + "\""), std::string::npos);
}

TEST_F(GameFlowTest, RunningOutOfTimeLosesAndKeepsThePairsPlayed) {
    resources.write("res/configLevel.json", R"({"levels":[{"row":9,"col":12,"time":3}]})");
    // The logic made in SetUp still holds the old levels. A new one has to be created to read the
    // three-second level.
    g_logic = GameLogic::create();
    startGame(1);
    const unsigned started = engine::Director::getInstance()->getTotalFrames();
    playPair();
    ASSERT_TRUE(runUntil(GUI_GAME_SAVED));
    const Received* timeOut = screen->last(GUI_TIME_OUT);
    ASSERT_TRUE(timeOut);
    // Three seconds of 60 frames, and a frame or two for the messages.
    EXPECT_NEAR(static_cast<int>(timeOut->frame - started), 180, 3);
    EXPECT_EQ(screen->count(GUI_LEVEL_CLEAR), 0);
    EXPECT_EQ(g_logic->getResult(), LOSE);
    EXPECT_EQ(g_logic->getLevel(), 1);
    // The clock stops at exactly zero instead of running below it.
    EXPECT_EQ(g_logic->getGameTime(), 0.0f);
    EXPECT_EQ(g_userInfo->getLevel(1), 1);
    // One pair at 20 points is saved although the game was lost, with no time bonus added.
    EXPECT_EQ(g_userInfo->getScore(1), 20);
}

TEST_F(GameFlowTest, HintPlaysAPairAndLocksForThirtySeconds) {
    startGame(1);
    const std::vector<int>& board = *g_logic->getBoard();
    // Asked before the action, while the board is the same, so the action is expected to pick this
    // very pair.
    const std::vector<int> expected = g_logic->hint();
    int lone = -1;
    for (int id = 0; id < static_cast<int>(board.size()); ++id)
        if (board[id] >= 1 && id != expected.front() && id != expected.back()) lone = id;
    // A lone piece is chosen first so that the hint has a selection to clear. That is where the
    // leading GUI_UNSELECT comes from.
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(lone));
    frames(2);
    screen->received.clear();
    g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_PAIR_MATCHED));
    ASSERT_EQ(screen->ids(), (std::vector<int>{GUI_UNSELECT, GUI_SHOW_HINT, GUI_PAIR_MATCHED}));
    EXPECT_EQ(cellsOf(screen->received[0].payload), std::vector<int>{lone});
    EXPECT_EQ(cellsOf(screen->received[1].payload), expected);
    EXPECT_EQ(cellsOf(screen->received[2].payload), expected);
    // The hinted path is shown for about ten frames before the pair is matched.
    EXPECT_NEAR(static_cast<int>(screen->received[2].frame - screen->received[1].frame), 10, 1);
    // The reference follows the live board, so both matched cells now read 0.
    EXPECT_EQ(board[expected.front()], 0);
    EXPECT_EQ(board[expected.back()], 0);
    EXPECT_EQ(g_logic->getNumHint(), 3);
    EXPECT_EQ(g_logic->getScore(), 20);

    // Locked: a second hint changes nothing.
    g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
    frames(20);
    EXPECT_EQ(screen->count(GUI_SHOW_HINT), 1);
    EXPECT_EQ(g_logic->getNumHint(), 3);

    // Pausing stops the countdown and the clock.
    ASSERT_TRUE(runUntil(GUI_HINT_COUNTDOWN));
    // Waits for a second countdown, so that the pause falls in the middle of the lock.
    ASSERT_TRUE(runUntil(GUI_HINT_COUNTDOWN));
    g_handlerMsg->addMessage(ACTION_PAUSE, 0.0f, nullptr);
    frames(2);
    const float clock = g_logic->getGameTime();
    const int countdowns = screen->count(GUI_HINT_COUNTDOWN);
    // Five seconds of frames would have brought about five more countdowns if the pause did not
    // hold them.
    frames(5 * 60);
    EXPECT_EQ(screen->count(GUI_HINT_COUNTDOWN), countdowns);
    EXPECT_EQ(g_logic->getGameTime(), clock);
    g_handlerMsg->addMessage(ACTION_RESUME, 0.0f, nullptr);

    // Some 28 seconds of the lock are left, so the limit of 40 seconds leaves room without waiting
    // forever.
    ASSERT_TRUE(runUntil(GUI_HINT_UNLOCKED, 40 * 60));
    frames(2);
    std::vector<int> seconds;
    std::vector<unsigned> at;
    for (const Received& r : screen->received)
        if (r.id == GUI_HINT_COUNTDOWN) {
            seconds.push_back(r.secondsLocked);
            at.push_back(r.frame);
        }
    // One message a second, the first reading 29 and the last 0, makes thirty. The pause neither
    // drops nor repeats one.
    ASSERT_EQ(seconds.size(), 30u);
    for (int k = 0; k < 30; ++k) EXPECT_EQ(seconds[k], 29 - k);
    // The gap at index countdowns spans the pause and is left out. With two countdowns before the
    // pause, that is the gap between entries 1 and 2.
    for (size_t k = 1; k < at.size(); ++k)
        if (k != static_cast<size_t>(countdowns)) {
            EXPECT_NEAR(static_cast<int>(at[k] - at[k - 1]), 60, 1) << k;
        }
    // The unlock comes in the frame of the last countdown, on the lane that is not held up.
    EXPECT_EQ(screen->last(GUI_HINT_UNLOCKED)->frame, at.back());
    EXPECT_FALSE(g_logic->isHintLocked());

    g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
    // Five frames are enough because an unlocked hint is shown almost at once.
    ASSERT_TRUE(runUntil(GUI_SHOW_HINT, 5));
}

// ---- [SECTION] Dead boards and stray actions ----
// A full 13 x 20 board with exactly one pair that can be matched, and no pair left once it is
// gone: the pieces are exchanged at random, a change kept when it joins no more pairs.
std::vector<int> boardWithOneLastPair(GameLogic& scratch) {
    const int rows = 13, cols = 20;
    std::vector<int> cells(rows * cols, 0);
    std::vector<int> inner;
    // The outermost ring becomes wall (-1), the ring inside it stays an empty corridor (0), and
    // the remaining 9 x 16 = 144 cells take the pieces.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int id = r * cols + c;
            if (r == 0 || c == 0 || r == rows - 1 || c == cols - 1)
                cells[id] = -1;
            else if (r >= 2 && c >= 2 && r < rows - 2 && c < cols - 2)
                inner.push_back(id);
        }
    // Cells 85 and 86 are side by side, so no other piece can come between them.
    const int pairA = 4 * cols + 5, pairB = 4 * cols + 6;
    std::vector<int> others;
    for (int id : inner)
        if (id != pairA && id != pairB) others.push_back(id);
    std::vector<int> pictures;
    // Pictures 1 to 35 four times and 36 twice make 142, exactly the number of other cells. The
    // chosen pair brings picture 36 up to four as well.
    for (int p = 1; p <= 36; ++p)
        for (int k = 0; k < (p == 36 ? 2 : 4); ++k) pictures.push_back(p);
    for (size_t k = 0; k < others.size(); ++k) cells[others[k]] = pictures[k];
    cells[pairA] = cells[pairB] = 36;

    // Counts the pairs that can be joined on the given board. The test on the first cell leaves
    // out pairs of empty cells, which also hold equal values. The scratch logic is reloaded for
    // each board, so the running game is not touched.
    auto pairsOn = [&scratch, &inner](const std::vector<int>& board) {
        scratch.restoreBoard(rows, cols, board);
        int count = 0;
        for (size_t i = 0; i < inner.size(); ++i)
            for (size_t j = i + 1; j < inner.size(); ++j)
                count += board[inner[i]] >= 1 && !scratch.findPath(inner[i], inner[j]).empty();
        return count;
    };
    // Adds the joinable pairs beyond the wanted one to those still joinable once it is gone. Zero
    // is the board being looked for. The two cells are only emptied here, with no shift of the
    // other pieces.
    auto cost = [&](const std::vector<int>& board) {
        std::vector<int> after = board;
        after[pairA] = after[pairB] = 0;
        return pairsOn(board) - 1 + pairsOn(after);
    };
    // The generator's sequence is fixed by the C++ standard, and the picks use a plain remainder,
    // so the search takes the same course each time.
    std::mt19937 random(5);
    int current = cost(cells);
    for (int step = 0; step < 20000 && current > 0; ++step) {
        std::vector<int> next = cells;
        // Only the other cells are exchanged and the pair stays put. Picking the same cell twice
        // changes nothing and does no harm.
        std::swap(next[others[random() % others.size()]], next[others[random() % others.size()]]);
        const int value = cost(next);
        // Changes of equal cost are kept too, which lets the search drift on instead of sticking
        // where no single exchange helps.
        if (value <= current) {
            cells = std::move(next);
            current = value;
        }
    }
    // An empty list means that no such board was found within the step limit. The caller has to
    // check for it.
    return current == 0 ? cells : std::vector<int>{};
}

TEST_F(GameFlowTest, DeadBoardIsDealtAgainWithoutUsingARefresh) {
    startGame(1);
    // A separate logic does the searching, so its thousands of trial boards leave the running
    // game's state alone.
    auto scratch = GameLogic::create();
    const std::vector<int> cells = boardWithOneLastPair(*scratch);
    ASSERT_FALSE(cells.empty()) << "no board with a single last pair was found";
    // Swaps the board under the running 9 x 12 game for the prepared one. playPair then has only
    // one pair that the hint can offer.
    g_logic->restoreBoard(13, 20, cells);
    const int refreshes = g_logic->getNumRefresh();
    screen->received.clear();
    playPair();
    ASSERT_FALSE(HasFatalFailure());
    frames(2);
    EXPECT_EQ(screen->count(GUI_BOARD_REFRESHED), 1);
    // The board was dealt again because no pair was left, so the count has not moved.
    EXPECT_EQ(g_logic->getNumRefresh(), refreshes);
    EXPECT_FALSE(g_logic->hint().empty());

    // The refresh action deals again too, and that one is counted.
    g_handlerMsg->addMessageByFrame(ACTION_REFRESH, 0, nullptr);
    frames(3);
    EXPECT_EQ(screen->count(GUI_BOARD_REFRESHED), 2);
    EXPECT_EQ(g_logic->getNumRefresh(), refreshes - 1);
}

// Actions that arrive when they no longer fit the game: none scores, ends or saves anything.
TEST_F(GameFlowTest, StrayActionsNeitherScoreNorEndNorSave) {
    startGame(1);
    const int score = g_logic->getScore();
    const int hints = g_logic->getNumHint();

    // Two empty corridor cells hold equal values but are no pair.
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(1 * 12 + 1));
    // With 12 columns these are cells 13 and 14, next to each other in the corridor. Only their
    // being empty keeps them from counting as a pair.
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(1 * 12 + 2));
    frames(10);
    EXPECT_EQ(screen->count(GUI_PIECE_CHOSEN), 0);
    EXPECT_TRUE(g_logic->getChosenCells().empty());

    // A hint asked for while the player's pair is on its way: the pair is played once, no hint.
    const std::vector<int> path = g_logic->hint();
    ASSERT_GE(path.size(), 2u);
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(path.front()));
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(path.back()));
    g_handlerMsg->addMessage(ACTION_HINT, 0.0f, nullptr);
    ASSERT_TRUE(runUntil(GUI_AFTER_MATCH));
    // Thirty frames are longer than the ten or so that a hint waits before its match, so a second
    // match would have shown up by now.
    frames(30);
    EXPECT_EQ(screen->count(GUI_PAIR_MATCHED), 1);
    EXPECT_EQ(screen->count(GUI_SHOW_HINT), 0);
    EXPECT_EQ(g_logic->getNumHint(), hints);
    EXPECT_EQ(g_logic->getScore(), score + 20);

    // A win after the game was lost on time changes nothing.
    g_logic->update(ACTION_TIME_OUT, nullptr);
    // The logic is called directly here, past the queue, so each action has taken effect when the
    // call returns.
    const int level = g_logic->getLevel();
    g_logic->update(ACTION_WIN, nullptr);
    EXPECT_EQ(g_logic->getResult(), LOSE);
    EXPECT_EQ(g_logic->getLevel(), level);

    // After leaving, a late time-out does not end the game and a late save stores nothing.
    const std::string before = stored();
    g_logic->update(ACTION_QUIT_GAME, nullptr);
    g_logic->update(ACTION_TIME_OUT, nullptr);
    g_logic->update(ACTION_SAVE_GAME, nullptr);
    EXPECT_EQ(g_logic->getGameState(), IDLE);
    EXPECT_EQ(stored(), before);
}

// ---- [SECTION] Limits of the stored progress ----
TEST_F(GameFlowTest, LeavingAGameLosesItsUnsavedPoints) {
    startGame(1);
    playPair();
    // The points exist only in the running game at this stage. They reach the stored data when the
    // game is saved.
    EXPECT_EQ(g_logic->getScore(), 20);
    g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
    ASSERT_TRUE(runUntil(GUI_BACK_TO_MENU));
    EXPECT_EQ(g_logic->getGameState(), IDLE);
    // Nothing that was still on its way ends or saves the game that was left.
    g_handlerMsg->addMessageByFrame(ACTION_TIME_OUT, 0, nullptr);
    // Sent through the queue after the logic went idle, as late messages would arrive.
    g_handlerMsg->addMessageByFrame(ACTION_WIN, 0, nullptr);
    g_handlerMsg->addMessageByFrame(ACTION_SAVE_GAME, 0, nullptr);
    frames(5);
    EXPECT_EQ(screen->count(GUI_TIME_OUT) + screen->count(GUI_LEVEL_CLEAR) + screen->count(GUI_GAME_SAVED), 0);
    EXPECT_EQ(g_logic->getGameState(), IDLE);
    EXPECT_EQ(stored(), "");
    g_handlerMsg->addMessageByFrame(ACTION_INIT_LOGIC, 0, std::make_shared<int>(1));
    ASSERT_TRUE(runUntil(GUI_LOGIC_READY));
    // The points of the abandoned game are not carried over: starting again goes back to the
    // stored progress, which is none.
    EXPECT_EQ(g_logic->getScore(), 0);
    EXPECT_EQ(g_logic->getLevel(), 1);
}

// Stored progress at the ends of int and the largest configured gains: every counter stops at
// its limit, through a hint, a played pair, a win and the save, instead of wrapping round.
TEST_F(GameFlowTest, CountersAtTheEndsOfIntStayThereThroughPlayWinAndSave) {
    // One gain of 1000000 is far more than the room left below the top of int, so a plain addition
    // would overflow.
    resources.write("res/configLevel.json", R"({"moveScore":1000000,"addHint":1000000,"addRefresh":1000000,
        "levels":[{"row":9,"col":12,"time":3600}]})");
    g_logic = GameLogic::create();
    // The values after the mode are level, hints, refreshes and score. Level and score start at or
    // near the top of int, hints and refreshes at the bottom.
    g_userInfo->saveData(1, INT_MAX, INT_MIN, INT_MIN, INT_MAX - 5);
    startGame(1);
    // The list has one level, so even a stored level of INT_MAX plays that board.
    EXPECT_EQ(g_logic->getBoardSize()[0], 9);
    g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_AFTER_MATCH));
    // Spending a hint at the lowest int leaves the count there instead of jumping to the highest.
    EXPECT_EQ(g_logic->getNumHint(), INT_MIN);
    // INT_MAX - 5 plus 1000000 stops at INT_MAX. The score of this game alone started from 0, so
    // it shows the full gain.
    EXPECT_EQ(g_logic->getScore(), INT_MAX);
    EXPECT_EQ(g_logic->getScoreOneGame(), 1000000);

    playUntilSaved();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(g_logic->getResult(), WIN);
    EXPECT_GT(g_logic->getBonusOneGame(), 3500);
    EXPECT_EQ(g_userInfo->getLevel(1), INT_MAX);
    // The win adds its gain to the count that stayed at the bottom: INT_MIN + 1000000, which is
    // well within int.
    EXPECT_EQ(g_userInfo->getHint(1), INT_MIN + 1000000);
    EXPECT_EQ(g_userInfo->getRefresh(1), INT_MIN + 1000000);
    EXPECT_EQ(g_userInfo->getScore(1), INT_MAX);
    // All 20 pairs count in full, since 20000000 fits in an int.
    EXPECT_EQ(g_logic->getScoreOneGame(), 20 * 1000000);

    // The lowest level plays the last board, as any level before the first does.
    g_userInfo->saveData(1, INT_MIN, 0, 0, 0);
    // The first game's GUI_GAME_SAVED is cleared away with the rest before the next one starts.
    screen->received.clear();
    startGame(1);
    EXPECT_EQ(g_logic->getCurGameInfo(), (GameInfo{9, 12, 3600}));
    playPair();
    EXPECT_EQ(g_logic->getScore(), 1000000);
}

// Counts how often each picture occurs, wherever it lies. Walls and empty cells are left out, so
// two deals of the same pieces compare equal.
std::map<int, int> picturesOf(const std::vector<int>& board) {
    std::map<int, int> counts;
    for (int value : board)
        if (value >= 1) ++counts[value];
    return counts;
}

// ---- [SECTION] Shuffle and undo ----
struct PlayState {
    std::vector<int> board;
    int score, scoreOneGame, hints, refreshes;
    bool operator==(const PlayState&) const = default;
};

// Copies the board, so the snapshot stays as it was while play goes on.
PlayState playState() {
    return {*g_logic->getBoard(), g_logic->getScore(), g_logic->getScoreOneGame(), g_logic->getNumHint(),
            g_logic->getNumRefresh()};
}

TEST_F(GameFlowTest, ShuffleSpendsOneRedealKeepsThePicturesAndSaysSoAtZero) {
    startGame(1);
    ASSERT_EQ(g_logic->getNumRefresh(), 2);
    const auto pictures = picturesOf(*g_logic->getBoard());
    // The level file gives 2 refreshes, so the two shuffles leave 1 and then 0.
    for (int left : {1, 0}) {
        g_handlerMsg->addMessageByFrame(ACTION_SHUFFLE, 0, nullptr);
        ASSERT_TRUE(runUntil(GUI_BOARD_SHUFFLED));
        EXPECT_EQ(g_logic->getNumRefresh(), left);
        EXPECT_EQ(picturesOf(*g_logic->getBoard()), pictures);
        EXPECT_FALSE(g_logic->hint().empty());
    }
    const std::vector<int> board = *g_logic->getBoard();
    g_handlerMsg->addMessageByFrame(ACTION_SHUFFLE, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_NO_SHUFFLE_LEFT));
    frames(2);
    // The refused shuffle moves no piece and does not take the count below zero.
    EXPECT_EQ(*g_logic->getBoard(), board);
    EXPECT_EQ(g_logic->getNumRefresh(), 0);
    EXPECT_EQ(screen->count(GUI_BOARD_SHUFFLED), 2);
    // Not the message of a stuck board dealt again by itself.
    EXPECT_EQ(screen->count(GUI_BOARD_REFRESHED), 0);
    EXPECT_EQ(g_logic->getStatistics().get(1, false).shuffles, 2);
    // The re-deals spent are the player's: they are what the game stores.
    playUntilSaved();
    // None were left, and the win adds the configured 1.
    EXPECT_EQ(g_userInfo->getRefresh(1), 1);
}

// Every shift kind: three pairs played, then taken back one by one, each undo giving exactly
// the board, scores and counts from before its pair; one more undo does nothing.
TEST_F(GameFlowTest, UndoTakesBackEachMatchExactlyUnderEveryShiftKind) {
    startGame(1);
    for (int level = 1; level <= GameLogic::kShiftKinds; ++level) {
        SCOPED_TRACE(level);
        // Levels from 1 to kShiftKinds go through the shifts one by one. The new game that follows
        // deals a fresh board under that level.
        g_logic->setLevel(level);
        g_handlerMsg->addMessageByFrame(ACTION_NEW_GAME, 0, nullptr);
        ASSERT_TRUE(runUntil(GUI_NEW_GAME));
        std::vector<PlayState> before;
        for (int pair = 0; pair < 3; ++pair) {
            before.push_back(playState());
            playPair();
            ASSERT_FALSE(HasFatalFailure());
        }
        EXPECT_EQ(g_logic->getUndoSteps(), 3);
        // Runs backwards, since the last pair played is the first one taken back: snapshot 2, then
        // 1, then 0.
        for (int step = 2; step >= 0; --step) {
            const float clock = g_logic->getGameTime();
            g_handlerMsg->addMessageByFrame(ACTION_UNDO, 0, nullptr);
            ASSERT_TRUE(runUntil(GUI_MOVE_UNDONE));
            EXPECT_EQ(playState(), before[static_cast<size_t>(step)]) << "undo to before pair " << step;
            // The clock counts down and keeps running through the undo, so it must read less than
            // before.
            EXPECT_LT(g_logic->getGameTime(), clock);
        }
        const int undone = screen->count(GUI_MOVE_UNDONE);
        g_handlerMsg->addMessageByFrame(ACTION_UNDO, 0, nullptr);
        // A fixed number of frames is used, since no message is expected that could be waited for.
        frames(3);
        EXPECT_EQ(screen->count(GUI_MOVE_UNDONE), undone);
        EXPECT_EQ(playState(), before[0]);
    }
}

TEST_F(GameFlowTest, HintsAutomaticMatchCanBeUndoneButTheHintStaysSpent) {
    startGame(1);
    const PlayState before = playState();
    g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
    // One frame lets the hint choose its pair but ends before the match, which follows about ten
    // frames later.
    frames(1);
    // While the hinted pair is on its way, undo has nothing to take back and leaves it alone.
    ASSERT_EQ(g_logic->getChosenCells().size(), 2u);
    g_handlerMsg->addMessageByFrame(ACTION_UNDO, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_AFTER_MATCH));
    EXPECT_EQ(g_logic->getScore(), 20);
    g_handlerMsg->addMessageByFrame(ACTION_UNDO, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_MOVE_UNDONE));
    PlayState expected = before;
    // Board and scores go back to the start, while the hint count stays one lower. The statistics
    // keep the hint as well.
    expected.hints -= 1;
    EXPECT_EQ(playState(), expected);
    EXPECT_EQ(g_logic->getStatistics().get(1, false).hints, 1);
}

// ---- [SECTION] Relaxed games and restarts ----
TEST_F(GameFlowTest, RelaxedGameHasNoClockAndLeavesTimedRecordsAlone) {
    startGame(1);
    playUntilSaved();
    ASSERT_FALSE(HasFatalFailure());
    const std::string timedStore = stored();
    const std::string leaderboard = leaderboardFile();
    const int timedScore = g_userInfo->getScore(1);

    // A payload of 1 turns the setting on and 0 turns it off. The next game started takes it up.
    g_handlerMsg->addMessageByFrame(ACTION_SET_RELAXED, 0, std::make_shared<int>(1));
    frames(1);
    startGame(1);
    EXPECT_TRUE(g_logic->isRelaxedGame());
    // The timed game has already reached level 2, yet the relaxed one starts at level 1 with no
    // points.
    EXPECT_EQ(g_logic->getLevel(), 1);
    EXPECT_EQ(g_logic->getScore(), 0);
    EXPECT_EQ(g_logic->getCurGameInfo().time, 0);
    // Well past the level's 300 seconds.
    frames(60 * 310);
    // 60 * 310 = 18600 frames have passed, and a timed game would have been lost about ten seconds
    // earlier.
    EXPECT_EQ(screen->count(GUI_TIME_OUT), 0);
    EXPECT_EQ(g_logic->getGameState(), PLAYING);
    EXPECT_NEAR(g_logic->getPlayedSeconds(), 310.0f, 0.5f);
    // The list still holds the timed game's GUI_GAME_SAVED, which would end playUntilSaved before
    // a pair was played.
    screen->received.clear();
    playUntilSaved();
    EXPECT_EQ(g_logic->getBonusOneGame(), 0);
    EXPECT_EQ(g_logic->getScore(), g_logic->getScoreOneGame());
    // The timed progress and the leaderboard must not differ by a single character after a relaxed
    // win.
    EXPECT_EQ(stored(), timedStore);
    EXPECT_EQ(leaderboardFile(), leaderboard);

    // The relaxed progress is its own, and the timed one comes back with the setting off.
    startGame(1);
    // The relaxed win was stored too, in its own progress, so this game continues at level 2.
    EXPECT_EQ(g_logic->getLevel(), 2);
    g_handlerMsg->addMessageByFrame(ACTION_SET_RELAXED, 0, std::make_shared<int>(0));
    g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
    ASSERT_TRUE(runUntil(GUI_BACK_TO_MENU));
    startGame(1);
    EXPECT_FALSE(g_logic->isRelaxedGame());
    EXPECT_EQ(g_logic->getScore(), timedScore);
    EXPECT_EQ(g_logic->getLevel(), 2);

    const ModeStatistics& timed = g_logic->getStatistics().get(1, false);
    const ModeStatistics& relaxed = g_logic->getStatistics().get(1, true);
    // The timed game started last is still running and is not in the count yet.
    EXPECT_EQ(timed.played, 1);
    EXPECT_EQ(relaxed.played, 2);  // the relaxed game that was left counts as played, not won
    EXPECT_EQ(relaxed.won, 1);
    // Leaving the second relaxed game ended the streak of one, but the best streak keeps it.
    EXPECT_EQ(relaxed.streak, 0);
    EXPECT_EQ(relaxed.bestStreak, 1);
    ASSERT_EQ(relaxed.fastestClear.count(1), 1u);
    // The 310 idle seconds count towards the clearing time. The timed clear had to stay below the
    // level's 300 seconds.
    EXPECT_GT(relaxed.fastestClear.at(1), 310.0f);
    EXPECT_LT(timed.fastestClear.at(1), 300.0f);
}

// F5 and N: the level begins again with the values it started with, on the board it was dealt
// (F5) or on a new deal of the same pictures (N).
TEST_F(GameFlowTest, RestartGivesTheLevelsBoardAndValuesAgainAndNewBoardANewDeal) {
    startGame(1);
    const BoardSnapshot start = {*g_logic->getBoard(), g_logic->getGameTime(), g_logic->getScore(), 0,
                                 g_logic->getNumHint(), g_logic->getNumRefresh()};
    playPair();
    frames(90);
    g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_AFTER_MATCH));
    g_handlerMsg->addMessageByFrame(ACTION_SHUFFLE, 0, nullptr);
    frames(5);
    ASSERT_NE(g_logic->getNumHint(), start.numHint);
    ASSERT_NE(g_logic->getScore(), start.score);

    for (const int action : {ACTION_RESTART_LEVEL, ACTION_NEW_BOARD}) {
        SCOPED_TRACE(action == ACTION_RESTART_LEVEL ? "restart" : "new board");
        g_handlerMsg->addMessageByFrame(ACTION_PAUSE, 0, nullptr);
        g_handlerMsg->addMessageByFrame(action, 0, nullptr);
        ASSERT_TRUE(runUntil(GUI_NEW_GAME));
        EXPECT_EQ(g_logic->getGameState(), PLAYING);
        EXPECT_EQ(g_logic->getLevel(), 1);
        EXPECT_EQ(g_logic->getScore(), start.score);
        EXPECT_EQ(g_logic->getScoreOneGame(), 0);
        EXPECT_EQ(g_logic->getNumHint(), start.numHint);
        EXPECT_EQ(g_logic->getNumRefresh(), start.numRefresh);
        EXPECT_FLOAT_EQ(g_logic->getGameTime(), start.gameTime);
        EXPECT_FALSE(g_logic->isHintLocked());
        EXPECT_EQ(g_logic->getUndoSteps(), 0);
        std::vector<int> dealt = *g_logic->getBoard();
        if (action == ACTION_RESTART_LEVEL) {
            EXPECT_EQ(dealt, start.board);
        }
        std::vector<int> pictures = start.board;
        std::sort(dealt.begin(), dealt.end());
        std::sort(pictures.begin(), pictures.end());
        EXPECT_EQ(dealt, pictures);
        playPair();
        frames(60);
    }
    // F5 after N gives N's deal, the level's board from then on.
    const std::vector<int> newDeal = g_logic->getLevelStart().board;
    g_handlerMsg->addMessageByFrame(ACTION_RESTART_LEVEL, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_NEW_GAME));
    EXPECT_EQ(*g_logic->getBoard(), newDeal);
    // Nothing was stored: the attempts given up are not the player's progress.
    EXPECT_EQ(stored(), "");
}

TEST_F(GameFlowTest, RestartIsRefusedOutsideAGameAndWhileAPairIsOnItsWay) {
    g_handlerMsg->addMessageByFrame(ACTION_RESTART_LEVEL, 0, nullptr);
    g_handlerMsg->addMessageByFrame(ACTION_NEW_BOARD, 0, nullptr);
    frames(3);
    EXPECT_EQ(screen->count(GUI_NEW_GAME), 0);
    startGame(0);
    const std::vector<int> path = g_logic->hint();
    ASSERT_GE(path.size(), 2u);
    g_logic->setChosenCells({path.front(), path.back()});
    g_logic->update(ACTION_RESTART_LEVEL, nullptr);
    frames(2);
    EXPECT_EQ(screen->count(GUI_NEW_GAME), 1);
}

// ---- [SECTION] Shown hints and board sizes ----
// Shown or played, a hint spends one from the stock, starts the 30-second rest and counts as a
// hint used; only the played one takes the pair.
TEST_F(GameFlowTest, AShownHintSpendsWhatAPlayedHintSpendsAndLeavesThePairToThePlayer) {
    for (const bool shows : {false, true}) {
        SCOPED_TRACE(shows ? "shows the pair" : "plays the pair");
        g_handlerMsg->addMessageByFrame(ACTION_SET_HINT_SHOWS_PAIR, 0, std::make_shared<int>(shows ? 1 : 0));
        startGame(1);
        ASSERT_EQ(g_logic->hintShowsPair(), shows);
        const std::vector<int> before = *g_logic->getBoard();
        const int hints = g_logic->getNumHint();
        const int score = g_logic->getScore();
        const int used = g_logic->getStatistics().get(1, false).hints;
        const std::vector<int> path = g_logic->hint();
        g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
        ASSERT_TRUE(runUntil(GUI_SHOW_HINT));
        frames(30);
        EXPECT_EQ(g_logic->getNumHint(), hints - 1);
        EXPECT_TRUE(g_logic->isHintLocked());
        EXPECT_EQ(g_logic->getSecondLockHint(), GameLogic::kHintLockSeconds);
        EXPECT_EQ(g_logic->getStatistics().get(1, false).hints, used + 1);
        EXPECT_EQ(cellsOf(screen->last(GUI_SHOW_HINT)->payload), path);
        if (shows) {
            EXPECT_EQ(*g_logic->getBoard(), before);
            EXPECT_EQ(g_logic->getScore(), score);
            EXPECT_EQ(g_logic->getShownHint(), path);
            EXPECT_TRUE(g_logic->getChosenCells().empty());
            // The player takes the pair shown: it scores as their own match.
            g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(path.front()));
            g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(path.back()));
            ASSERT_TRUE(runUntil(GUI_AFTER_MATCH));
            EXPECT_TRUE(g_logic->getShownHint().empty());
        } else {
            // Level 1 does not shift: the pair's cells are empty.
            EXPECT_EQ((*g_logic->getBoard())[path.front()], 0);
            EXPECT_EQ((*g_logic->getBoard())[path.back()], 0);
            EXPECT_TRUE(g_logic->getShownHint().empty());
        }
        EXPECT_EQ(g_logic->getScore(), score + 20);
        // A second hint during the rest gives nothing, in both.
        g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
        frames(5);
        EXPECT_EQ(g_logic->getNumHint(), hints - 1);
        g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
        ASSERT_TRUE(runUntil(GUI_BACK_TO_MENU));
    }
    // The setting is kept for the next run.
    g_logic = GameLogic::create();
    EXPECT_TRUE(g_logic->hintShowsPair());
}

TEST_F(GameFlowTest, AShownHintGoesWhenThePlayerChoosesAnotherPieceOrTheBoardIsShuffled) {
    g_handlerMsg->addMessageByFrame(ACTION_SET_HINT_SHOWS_PAIR, 0, std::make_shared<int>(1));
    startGame(0);
    g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_SHOW_HINT));
    const std::vector<int> path = g_logic->getShownHint();
    ASSERT_GE(path.size(), 2u);
    int other = -1;
    for (int id = 0; id < static_cast<int>(g_logic->getBoard()->size()); ++id)
        if ((*g_logic->getBoard())[id] >= 1 && id != path.front() && id != path.back()) other = id;
    g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(other));
    frames(3);
    EXPECT_TRUE(g_logic->getShownHint().empty());
    g_handlerMsg->addMessage(ACTION_CANCEL_CHOICE, 0.0f, nullptr);
    frames(3);
    frames(60 * (GameLogic::kHintLockSeconds + 1));
    g_handlerMsg->addMessageByFrame(ACTION_HINT, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_SHOW_HINT));
    ASSERT_FALSE(g_logic->getShownHint().empty());
    g_handlerMsg->addMessageByFrame(ACTION_SHUFFLE, 0, nullptr);
    ASSERT_TRUE(runUntil(GUI_BOARD_SHUFFLED));
    EXPECT_TRUE(g_logic->getShownHint().empty());
}

// The size chosen on the start screen makes the classic board; level mode keeps its own boards.
TEST_F(GameFlowTest, BoardSizeMakesTheClassicBoardAndItsTimeAndLeavesLevelModeAlone) {
    const struct {
        int size, rows, cols, time;
    } cases[] = {{BoardSize::kSmall, 12, 16, 480}, {BoardSize::kLarge, 14, 20, 800}, {BoardSize::kMedium, 9, 12, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        g_handlerMsg->addMessageByFrame(ACTION_SET_BOARD_SIZE, 0, std::make_shared<int>(c.size));
        startGame(0);
        EXPECT_EQ(g_logic->getBoardSize()[0], c.rows);
        EXPECT_EQ(g_logic->getBoardSize()[1], c.cols);
        EXPECT_EQ(g_logic->getCurGameInfo().time, c.time);
        EXPECT_NEAR(g_logic->getGameTime(), static_cast<float>(c.time), 0.5f);
        EXPECT_FALSE(g_logic->getDealSolution().empty());
        // Changed during a game, the size waits for the next one.
        g_logic->update(ACTION_SET_BOARD_SIZE, std::make_shared<int>((c.size + 1) % BoardSize::kCount));
        EXPECT_EQ(g_logic->getCurGameInfo().time, c.time);
        g_logic->update(ACTION_SET_BOARD_SIZE, std::make_shared<int>(c.size));
        g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
        ASSERT_TRUE(runUntil(GUI_BACK_TO_MENU));
        startGame(1);
        EXPECT_EQ(g_logic->getBoardSize()[0], 9);
        EXPECT_EQ(g_logic->getCurGameInfo().time, 300);
        g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
        ASSERT_TRUE(runUntil(GUI_BACK_TO_MENU));
    }
}

// ---- [SECTION] Resuming a left game ----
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

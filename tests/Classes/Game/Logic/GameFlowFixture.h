#pragma once
// The game's flow through the message queue: a stand-in for the game screen answers the rules'
// messages as the screen does, and the fixture runs frames until a message arrives.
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
#include "Game/Logic/ScoreTable.h"
#include "Game/Logic/RandomSource.h"
#include "TestResources.h"
#include "engine/base/Director.h"
#include "engine/io/UserDefault.h"
#include "plugins/playgames/PlayGames.h"

namespace gameflow {

// One screen message as it arrived. The frame number and the hint lock's seconds are sampled on
// receipt, because both have moved on by the time a test looks at them.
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

    void onNotify(std::shared_ptr<void> payload) override { doMessage(std::static_pointer_cast<Message>(payload)); }
    void doMessage(std::shared_ptr<Message> msg) override {
        const int id = msg->getMsgId();
        // Ids below 1000 are actions for the rules. They are not recorded, so ids(), count() and
        // last() see screen messages only.
        if (id < 1000) {
            if (g_logic) g_logic->update(id, msg->getPayload());
            return;
        }
        received.push_back(
            {id, msg->getPayload(), engine::Director::getInstance()->getTotalFrames(), g_logic->getSecondLockHint()});
        switch (id) {
            case GUI_LOGIC_READY: g_handlerMsg->addMessageByFrame(ACTION_NEW_GAME, 20, nullptr); break;
            // At 60 frames a second, 0.15 seconds puts GUI_AFTER_MATCH about nine frames after the
            // match; its answer then asks for the board check.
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
    // Searches from the newest entry back. The pointer goes into received, so it is valid only
    // until the list grows or is cleared.
    const Received* last(int id) const {
        for (auto it = received.rbegin(); it != received.rend(); ++it)
            if (it->id == id) return &*it;
        return nullptr;
    }
};

inline std::shared_ptr<void> cell(int id) { return std::make_shared<int>(id); }

// The cast is unchecked: pass only payloads that hold a Move. A null payload gives an empty list.
inline std::vector<int> cellsOf(const std::shared_ptr<void>& payload) {
    return payload ? std::static_pointer_cast<Move>(payload)->cells : std::vector<int>{};
}

class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The configs must exist before GameLogic::create(); a test that writes other ones creates
        // g_logic again afterwards.
        resources.write("res/configClassic.json", R"({"row":9,"col":12,"time":200,"hint":0,"refresh":3})");
        resources.write("res/configLevel.json", R"({"hint":4,"refresh":2,"addHint":2,"addRefresh":1,
            "levels":[{"row":9,"col":12,"time":300},{"row":10,"col":12,"time":150}]})");
        engine::Log::setEnabled(false);
        engine::Director::destroyInstance();
        RandomSource::getInstance().seed(2024);
        screen = std::make_shared<ScreenStandIn>();
        g_handlerMsg = HandlerMessage::create(screen);
        g_userInfo = UserInfo::create();
        g_userInfo->setLocalData();
        g_logic = GameLogic::create();
        client = GameClient::create();
        // The callback uses client through this, with the client's address as the key that
        // TearDown unschedules it by.
        engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { client->update(dt); },
                                                                  client.get(), 0.0f, false, "test frame");
        plugins::PlayGames::getInstance().reset();
        plugins::PlayGames::getInstance().setListener(PlayServicesListener::getInstance());
        plugins::PlayGames::getInstance().init();
    }
    void TearDown() override {
        plugins::PlayGames::getInstance().setListener(nullptr);
        plugins::PlayGames::getInstance().reset();
        // Unscheduled before the client is released, since the callback would otherwise call
        // through an empty pointer.
        engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(client.get());
        client.reset();
        g_logic.reset();
        g_userInfo.reset();
        g_handlerMsg.reset();
        engine::Director::destroyInstance();
        engine::Log::setEnabled(true);
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->drawScene();
    }
    // Runs frames until the screen has received id (true) or the limit is reached (false).
    bool runUntil(int id, int limit = 60 * 60) {
        // Only messages that arrive after the call count, so an earlier one with the same id does
        // not end the wait.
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
        // Asking the logic for a pair this way spends no hint; the path's first and last cells are
        // the two pieces.
        const std::vector<int> path = g_logic->hint();
        ASSERT_GE(path.size(), 2u);
        g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(path.front()));
        g_handlerMsg->addMessage(ACTION_CHOOSE_PIECE, 0.0f, cell(path.back()));
        ASSERT_TRUE(runUntil(GUI_AFTER_MATCH));
        while (g_handlerMsg->getCurMsgId() != -1) frames(1);
    }
    void playUntilSaved() {
        // A round plays a pair or, once the game has ended, waits one frame for the save.
        // GUI_GAME_SAVED is looked for in the whole record, so clear received before playing a
        // second game, or this returns at once.
        for (int pair = 0; pair < 200 && !screen->last(GUI_GAME_SAVED); ++pair) {
            if (g_logic->getGameState() != PLAYING) {
                frames(1);
                continue;
            }
            playPair();
            // A failed ASSERT in playPair() leaves only that function, so the failure is passed on
            // here.
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(screen->last(GUI_GAME_SAVED));
    }
    static std::string stored() {
        return engine::UserDefault::getInstance()->getStringForKey(UserInfo::kStorageKey, "");
    }
    static std::string record(int level, int hint, int refresh, int score) {
        // The backslashes are part of the text: a mode's record is JSON kept as a string inside
        // the stored JSON, so its quotes appear escaped, as in {\"level\":2.
        return R"({\"level\":)" + std::to_string(level) + R"(,\"hint\":)" + std::to_string(hint) + R"(,\"refresh\":)" +
               std::to_string(refresh) + R"(,\"score\":)" + std::to_string(score) + "}";
    }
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

}  // namespace gameflow

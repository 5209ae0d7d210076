#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "BaseMessage/HandlerMessage.h"
#include "Engine/AppEntry.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/Piece.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "Engine/MessageIds.h"
#include "Game/Logic/RandomSource.h"
#include "WritableFolder.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/TransitionFade.h"

namespace {

// The assets the build places beside its programs.
std::string builtAssets() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ((ec ? std::filesystem::current_path() : program.parent_path()) / "assets").string();
}

// The whole game launched on the headless backend with the full 13 x 20 board dealt and on
// screen, the pieces landed and the message queue empty, as between two moves.
class FullBoardGame {
public:
    FullBoardGame() {
        engine::Log::setEnabled(false);
        engine::Director::destroyInstance();
        engine::FileUtils::getInstance()->setResourceRoot(builtAssets());
        RandomSource::getInstance().seed(13);
        m_app.applicationDidFinishLaunching();
        g_layerMgr->showGame();
        frames(60);
        g_userInfo->saveData(1, 13, 4, 2, 0);
        g_handlerMsg->addMessageByFrame(ACTION_INIT_LOGIC, 0, std::make_shared<int>(1));
        frames(120);
        ready = g_logic->getGameState() == PLAYING && g_logic->isFullBoard();
    }
    ~FullBoardGame() {
        engine::Director::getInstance()->setRenderer(nullptr);
        GameEngine::release();
        engine::UserDefault::destroyInstance();
        engine::Director::destroyInstance();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->drawScene();
    }

    bool ready = false;

private:
    WritableFolder m_writable;
    AppEntry m_app;
};

// One frame as a player sees it: the frame loop (logic and screen) and the offscreen picture.
void FullBoardFrame(benchmark::State& state) {
    FullBoardGame game;
    if (!game.ready) {
        state.SkipWithError("the full board did not come up");
        return;
    }
    auto renderer = engine::SdlRenderer::createOffscreen(1280, 720);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    engine::Director::getInstance()->setRenderer(renderer);
    for (auto _ : state) engine::Director::getInstance()->drawScene();
}
BENCHMARK(FullBoardFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The game's own per-frame work alone: network, queue, processes, game clock, screen tick.
void FullBoardLogicFrame(benchmark::State& state) {
    FullBoardGame game;
    if (!game.ready) {
        state.SkipWithError("the full board did not come up");
        return;
    }
    // The clock of the full board runs out after 460 s of frames; a new deal (not timed) before
    // then keeps every timed frame a frame of a game being played.
    constexpr int kFramesPerDeal = 60 * 300;
    int framesLeft = kFramesPerDeal;
    for (auto _ : state) {
        if (--framesLeft == 0) {
            state.PauseTiming();
            g_handlerMsg->addMessageByFrame(ACTION_NEW_GAME, 0, nullptr);
            FullBoardGame::frames(60);
            framesLeft = kFramesPerDeal;
            state.ResumeTiming();
        }
        g_game->update(1.0f / 60.0f);
    }
    if (g_logic->getGameState() != PLAYING) state.SkipWithError("the game stopped being played");
}
BENCHMARK(FullBoardLogicFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The pair search the hint and the dead-board check run on the full board.
void FullBoardPairSearch(benchmark::State& state) {
    FullBoardGame game;
    if (!game.ready) {
        state.SkipWithError("the full board did not come up");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(g_logic->hint());
}
BENCHMARK(FullBoardPairSearch)->Unit(benchmark::kMicrosecond);

// A touch on the board: the hit test over every view, as the screen does on a release.
void FullBoardHitTest(benchmark::State& state) {
    FullBoardGame game;
    auto* screen = dynamic_cast<GUIGame*>(g_layerMgr->getMainLayer());
    if (!game.ready || !screen) {
        state.SkipWithError("the full board did not come up");
        return;
    }
    const engine::Vec2 lastCell = screen->cellPosition(11 * 20 + 18);
    for (auto _ : state)
        for (Piece* piece : screen->getPieces())
            if (piece->containsPoint(lastCell)) break;
}
BENCHMARK(FullBoardHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace

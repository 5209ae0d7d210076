#include <benchmark/benchmark.h>

#include <memory>

#include "BaseMessage/HandlerMessage.h"
#include "Engine/MessageIds.h"
#include "FullBoardGame.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/Piece.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "Game/Logic/RandomSource.h"
#include "WritableFolder.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/TransitionFade.h"

namespace {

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
    for (auto _ : state) {
        // Drawn even when nothing moved, so the frame's full cost is measured.
        renderer->invalidate();
        engine::Director::getInstance()->drawScene();
    }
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

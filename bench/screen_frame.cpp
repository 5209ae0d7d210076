#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BaseMessage/HandlerMessage.h"
#include "Engine/MessageIds.h"
#include "FullBoardGame.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/Piece.h"
#include "Game/Logic/BoardSize.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "Game/Logic/RandomSource.h"
#include "WritableFolder.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/FrameReplay.h"
#include "engine/render/Letterbox.h"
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

// What a whole frame of the full board asks before it is drawn: whether its opaque drawings
// cover all of the picture (then the picture needs no clearing). Argument 0: worked out anew;
// 1: as each frame asks it, kept while the frame's opaque drawings stay the same.
void FullBoardCoverCheck(benchmark::State& state) {
    FullBoardGame game;
    auto renderer = game.ready ? engine::SdlRenderer::createOffscreen(1280, 720) : nullptr;
    if (!renderer) {
        state.SkipWithError("the full board did not come up");
        return;
    }
    engine::Director::getInstance()->setRenderer(renderer);
    engine::Director::getInstance()->drawScene();
    const engine::FrameRecording& frame = renderer->lastFrameDrawn();
    engine::FrameReplay replay(renderer->getDevice(), 1280, 720, false);
    replay.drawWhole(frame, engine::Letterbox(1280, 720, 1280, 720));
    const bool kept = state.range(0) == 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(kept ? replay.coversPicture(frame) : replay.hides(frame, 0, {0, 0, 1280, 720}));
    state.counters["drawings"] = static_cast<double>(frame.commands().size());
}
BENCHMARK(FullBoardCoverCheck)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A classic board of each size (BoardSize: 0 small, 1 medium, 2 large) on screen, one frame
// drawn in full: the large board's frame should cost at most its pieces' share more than the
// medium one's (160 pieces against 112).
void ClassicBoardFrame(benchmark::State& state) {
    FullBoardGame game;
    BoardSize size;
    size.set(static_cast<int>(state.range(0)));
    g_logic->loadExtras();
    g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
    FullBoardGame::frames(60);
    g_handlerMsg->addMessageByFrame(ACTION_INIT_LOGIC, 0, std::make_shared<int>(0));
    for (int i = 0; i < 600 && g_logic->getGameState() != PLAYING; ++i) FullBoardGame::frames(1);
    // The pieces land.
    FullBoardGame::frames(60);
    auto renderer = engine::SdlRenderer::createOffscreen(1280, 720);
    if (g_logic->getGameState() != PLAYING || !renderer) {
        state.SkipWithError(("the classic board did not come up, state " + std::to_string(g_logic->getGameState())).c_str());
        return;
    }
    engine::Director::getInstance()->setRenderer(renderer);
    for (auto _ : state) {
        renderer->invalidate();
        engine::Director::getInstance()->drawScene();
    }
    const int* board = g_logic->getBoardSize();
    state.counters["pieces"] = static_cast<double>((board[0] - 4) * (board[1] - 4));
}
BENCHMARK(ClassicBoardFrame)
    ->Arg(BoardSize::kMedium)
    ->Arg(BoardSize::kLarge)
    ->Unit(benchmark::kMillisecond);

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

/*
 * Measures what it costs to deliver touches to the launched game's listeners, with the scene tree
 * left alone and with it changed before each touch. GameOnStage launches the game, shows the game
 * screen and runs 120 frames before it sets ready. Both benchmarks then send began, moved and
 * cancelled straight to the director's dispatcher, with no frames drawn inside the timed loop.
 */
#include <benchmark/benchmark.h>

#include "BuiltAssets.h"
#include "Engine/AppEntry.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "WritableFolder.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// The launched game with the menu of the game screen on stage: the tree a player's touches meet.
class GameOnStage {
public:
    GameOnStage() {
        engine::Log::setEnabled(false);
        engine::Director::destroyInstance();
        engine::FileUtils::getInstance()->setResourceRoot(builtAssets());
        m_app.applicationDidFinishLaunching();
        g_layerMgr->showGame();
        for (int frame = 0; frame < 120; ++frame) engine::Director::getInstance()->drawScene();
        ready = g_layerMgr->getMainLayerId() == LayerMgr::kLayerGame;
    }
    // The game is released while the director still exists; the members, and with them the
    // temporary folder, go after this body.
    ~GameOnStage() {
        GameEngine::release();
        engine::UserDefault::destroyInstance();
        engine::Director::destroyInstance();
    }

    bool ready = false;

private:
    WritableFolder m_writable;
    AppEntry m_app;
};

// A held touch moving over the menu (nothing claims it, so every listener is asked).
void TouchMoves(benchmark::State& state) {
    GameOnStage game;
    if (!game.ready) {
        state.SkipWithError("the game screen did not come up");
        return;
    }
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    float x = 640;
    for (auto _ : state) {
        // Each iteration ends the touch it began, so id 0 starts afresh in the next one.
        dispatcher->dispatchTouchBegan(0, {x, 60});
        dispatcher->dispatchTouchMoved(0, {x + 1, 60});
        dispatcher->dispatchTouchCancelled(0, {x + 1, 60});
        // x runs from 640 to 701 and then returns to 640, since 700 still passes the test.
        x = x > 700 ? 640 : x + 1;
    }
    state.counters["listeners"] = static_cast<double>(dispatcher->getListenerCount());
    // Run after the timing: if the tree generation rises by 30 over these 60 frames, the counter
    // shows 0.5.
    const unsigned long long before = engine::Node::getTreeGeneration();
    for (int frame = 0; frame < 60; ++frame) engine::Director::getInstance()->drawScene();
    state.counters["changes/frame"] = static_cast<double>(engine::Node::getTreeGeneration() - before) / 60;
}
BENCHMARK(TouchMoves);

// The same after every change of the tree: what the delivery order costs to work out.
void TouchMovesAfterATreeChange(benchmark::State& state) {
    GameOnStage game;
    if (!game.ready) {
        state.SkipWithError("the game screen did not come up");
        return;
    }
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The reference held here keeps the node alive while it is out of the tree.
    engine::RefPtr<engine::Node> marker(engine::Node::create());
    for (auto _ : state) {
        // Adding and removing in turn changes the tree once per iteration without letting it grow.
        // This work is part of the measured time.
        if (marker->getParent())
            marker->removeFromParent();
        else
            scene->addChild(marker.get());
        dispatcher->dispatchTouchBegan(0, {640, 60});
        dispatcher->dispatchTouchMoved(0, {641, 60});
        dispatcher->dispatchTouchCancelled(0, {641, 60});
    }
}
BENCHMARK(TouchMovesAfterATreeChange);

}  // namespace

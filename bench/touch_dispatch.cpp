#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Engine/AppEntry.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// The assets the build places beside its programs.
std::string builtAssets() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ((ec ? std::filesystem::current_path() : program.parent_path()) / "assets").string();
}

// The launched game with the menu of the game screen on stage: the tree a player's touches meet.
class GameOnStage {
public:
    GameOnStage() {
        engine::Log::setEnabled(false);
        engine::Director::destroyInstance();
        engine::FileUtils::getInstance()->setResourceRoot(builtAssets());
        m_writable = std::filesystem::temp_directory_path() / "quorvel-bench-touch";
        engine::FileUtils::getInstance()->setWritablePath(m_writable.string());
        engine::UserDefault::destroyInstance();
        m_app.applicationDidFinishLaunching();
        g_layerMgr->showGame();
        for (int frame = 0; frame < 120; ++frame) engine::Director::getInstance()->drawScene();
        ready = g_layerMgr->getMainLayerId() == LayerMgr::kLayerGame;
    }
    ~GameOnStage() {
        GameEngine::release();
        engine::UserDefault::destroyInstance();
        engine::Director::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(m_writable, ignored);
    }

    bool ready = false;

private:
    std::filesystem::path m_writable;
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
        dispatcher->dispatchTouchBegan(0, {x, 60});
        dispatcher->dispatchTouchMoved(0, {x + 1, 60});
        dispatcher->dispatchTouchCancelled(0, {x + 1, 60});
        x = x > 700 ? 640 : x + 1;
    }
    state.counters["listeners"] = static_cast<double>(dispatcher->getListenerCount());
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
    engine::RefPtr<engine::Node> marker(engine::Node::create());
    for (auto _ : state) {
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

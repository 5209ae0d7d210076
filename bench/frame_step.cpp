#include <benchmark/benchmark.h>

#include "Engine/AppEntry.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "WritableFolder.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"

namespace {

// The launched game with an empty message queue, as between two moves.
class LaunchedGame {
public:
    LaunchedGame() {
        engine::Log::setEnabled(false);
        m_app.applicationDidFinishLaunching();
    }
    ~LaunchedGame() {
        GameEngine::release();
        engine::Director::destroyInstance();
    }

private:
    WritableFolder m_writable;
    AppEntry m_app;
};

// One whole frame: the scheduler runs GameClient::update, then the pool is drained.
void FrameStep(benchmark::State& state) {
    LaunchedGame game;
    auto* director = engine::Director::getInstance();
    for (auto _ : state) director->drawScene();
}
BENCHMARK(FrameStep);

void GameClientUpdate(benchmark::State& state) {
    LaunchedGame game;
    for (auto _ : state) g_game->update(1.0f / 60.0f);
}
BENCHMARK(GameClientUpdate);

}  // namespace

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/skeletal/ArmatureDisplay.h"
#include "engine/skeletal/ArmatureFactory.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "engine/ui/ScreenLoader.h"

namespace {

void useShippedAssets() {
    engine::Log::setEnabled(false);
    // The source tree's assets: the build's copy holds encrypted pictures.
    const auto assets = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
    engine::FileUtils::getInstance()->setResourceRoot(assets.string());
}

// One frame of a menu button's looping skeleton: advance, pose, world transforms.
void SkeletonFrame(benchmark::State& state) {
    useShippedAssets();
    engine::RefPtr<engine::SkeletonAnimation> node(engine::SkeletonAnimation::createWithJsonFile(
        "armature/Classic_bt/Classic.json", "armature/Classic_bt/Classic.atlas", 1.0f));
    node->setAnimation(0, "idle", true);
    for (auto _ : state) node->update(1.0f / 60.0f);
    node = {};
    engine::Director::destroyInstance();
}
BENCHMARK(SkeletonFrame);

// One frame of the studio logo's armature.
void ArmatureFrame(benchmark::State& state) {
    useShippedAssets();
    auto* factory = engine::ArmatureFactory::getInstance();
    const engine::ArmatureDataSet* data = factory->loadSkeletonData("armature/LogoStudio/Logo33_ske.json");
    factory->loadTextureAtlasData("armature/LogoStudio/Logo33_tex.json");
    engine::RefPtr<engine::ArmatureDisplay> display(factory->buildArmatureDisplay(data->armatureNames().front()));
    display->getAnimation()->play("1", 0);
    for (auto _ : state) display->update(1.0f / 60.0f);
    display = {};
    engine::ArmatureFactory::destroyInstance();
    engine::Director::destroyInstance();
}
BENCHMARK(ArmatureFrame);

// Reading, checking and building the game screen (pictures come from the texture cache).
void LoadGameScreen(benchmark::State& state) {
    useShippedAssets();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::ScreenLoader::load("res/GUIGame.csb"));
        engine::AutoreleasePool::getInstance().drain();
    }
    engine::Director::destroyInstance();
}
BENCHMARK(LoadGameScreen)->Unit(benchmark::kMillisecond);

}  // namespace

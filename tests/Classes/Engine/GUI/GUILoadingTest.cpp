/*
 * Follows the loading screen from its entry to the hand-over to the game screen, including a
 * picture that fails and a loader that outlives its screen. One second after entering the stage,
 * GUILoading starts an AsyncImageLoader, which goes through the picture list; when all have
 * loaded, messages ask for the game screen. Pictures are decoded on another thread, so tests of
 * real loading wait for a condition, while tests of the bar and the start delay count frames or
 * call the screen directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Engine/GUI/AsyncImageLoader.h"
#include "Engine/GUI/GUILoading.h"
#include "Engine/MessageIds.h"
#include "GuiFixture.h"
#include "LogCapture.h"
#include "Resources/FileUtilsEncrypt.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LoadingBar.h"

namespace {

// Reports one picture as missing.
class OnePictureMissing : public FileUtilsEncrypt {
public:
    // The name is matched as an ending, so it also covers the picture's full path.
    explicit OnePictureMissing(std::string missing)
        : FileUtilsEncrypt(EncryptManager::getInstance()), m_missing(std::move(missing)) {}
    using FileUtilsEncrypt::getContents;
    std::string fullPathForFilename(const std::string& filename) const override {
        return isMissing(filename) ? std::string() : FileUtilsEncrypt::fullPathForFilename(filename);
    }
    bool isFileExist(const std::string& filename) const override {
        return !isMissing(filename) && FileUtilsEncrypt::isFileExist(filename);
    }
    // This override would hide the base class's other getContents() overloads; the using
    // declaration above keeps them callable.
    Status getContents(const std::string& filename, std::vector<unsigned char>& buffer) const override {
        return isMissing(filename) ? Status::NotExists : FileUtilsEncrypt::getContents(filename, buffer);
    }

private:
    // The length check must come first, because the unsigned subtraction would wrap for shorter
    // names. With a 26-character ending and a 29-character path, the comparison starts at position
    // 3.
    bool isMissing(const std::string& filename) const {
        return filename.size() >= m_missing.size() &&
               filename.compare(filename.size() - m_missing.size(), m_missing.size(), m_missing) == 0;
    }
    std::string m_missing;
};

class GUILoadingTest : public GuiFixture {
protected:
    GUILoading* loadingOnStage() {
        runNewScene();
        GUILoading* loading = GUILoading::create(2, "res/GUILoading.csb");
        g_layerMgr->replaceScene(loading);
        return loading;
    }
    // Frames until cond holds; the loading thread decodes the pictures meanwhile.
    bool stepUntil(const std::function<bool()>& cond) {
        // The limit is in real time, not frames, because decoding does not keep pace with the
        // simulated frames.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!cond()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            step(1);
            // A short sleep leaves the loading thread time to work instead of spinning through
            // frames.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
};

TEST_F(GUILoadingTest, TheBarFillsInFourStepsWithTheSparkAlongIt) {
    GUILoading* loading = GUILoading::create(2, "res/GUILoading.csb");
    ASSERT_NE(loading, nullptr);
    engine::LoadingBar* bar = loading->getLoadingBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(loading->getSpark(), nullptr);
    EXPECT_EQ(loading->getStepsLeft(), 4);
    EXPECT_EQ(bar->getPercent(), 0);
    const float width = bar->getContentSize().width;
    std::vector<float> percents, sparks;
    // Six calls for four steps: each of the first four adds 25 percent, and the extra two must
    // leave bar and spark at the end. The second call gives 50 percent, so the spark stands at
    // half the width.
    for (int i = 0; i < 6; ++i) {
        loading->onImageLoaded(i);
        percents.push_back(bar->getPercent());
        sparks.push_back(loading->getSpark()->getPositionX());
    }
    EXPECT_EQ(percents, (std::vector<float>{25, 50, 75, 100, 100, 100}));
    EXPECT_FLOAT_EQ(sparks[1], width / 2);
    EXPECT_FLOAT_EQ(sparks[5], width);
    EXPECT_EQ(loading->getStepsLeft(), 0);
}

TEST_F(GUILoadingTest, LoadingStartsOneSecondAfterEnteringTheStage) {
    LogCapture log;
    // Held by a reference of its own, since the screen has no parent during the 120 frames before
    // it is added.
    engine::RefPtr<GUILoading> loading(GUILoading::create(2, "res/GUILoading.csb"));
    step(120);
    EXPECT_EQ(loading->getLoader(), nullptr) << "not when it is created";
    runNewScene()->addChild(loading.get());
    EXPECT_EQ(log.countMessage("onEnter loading"), 1);
    // 59 frames are just short of a second; the two after them bring it to 61, just past it.
    step(59);
    EXPECT_EQ(loading->getLoader(), nullptr);
    step(2);
    ASSERT_NE(loading->getLoader(), nullptr);
    EXPECT_TRUE(loading->getLoader()->isStarted());
    EXPECT_EQ(log.countMessage("start loading"), 1);
    EXPECT_EQ(log.countMessage("prepare image list"), 1);
    EXPECT_EQ(log.countMessage("file name res/Game/Piece/piece36.png"), 1);
}

TEST_F(GUILoadingTest, EveryPictureLoadsThenTheLoadingScreenAsksForTheGameScreen) {
    ASSERT_EQ(res.size(), 76u);
    LogCapture log;
    GUILoading* loading = loadingOnStage();
    const auto loadingIds = [&] {
        // The game screen that takes over sends messages of its own.
        std::vector<int> ids;
        for (int id : handler->ids)
            if (id == GUI_LOADING_DONE || id == GUI_GAME_SHOWN) ids.push_back(id);
        return ids;
    };
    ASSERT_TRUE(stepUntil([&] { return loadingIds().size() >= 2; }));
    EXPECT_EQ(loadingIds(), (std::vector<int>{GUI_LOADING_DONE, GUI_GAME_SHOWN}));
    // The index has moved one past the last picture, 75, so the whole list was worked through.
    EXPECT_EQ(loading->getLoader()->getIndex(), 76);
    for (const std::string& picture : res)
        EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(picture), nullptr) << picture;
    EXPECT_EQ(loading->getLoadingBar()->getPercent(), 100);
    EXPECT_EQ(g_layerMgr->getMainLayerId(), 4) << "the game screen takes over";
    EXPECT_EQ(log.countMessage("updateByAction 1001"), 1);
    EXPECT_EQ(log.countMessage("updateByAction 1002"), 0) << "1002 reaches the game screen, which has taken over";
    int fileLines = 0;
    // Summed over the list, so 76 lines for 76 pictures.
    for (const std::string& picture : res) fileLines += log.countMessage("file name " + picture);
    EXPECT_EQ(fileLines, 76);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "the music starts once the effects are loaded";
}

TEST_F(GUILoadingTest, AFailingPictureStopsTheLoadingWithoutTheHandOver) {
    engine::FileUtils::setDelegate(std::make_unique<OnePictureMissing>("res/Game/Piece/piece10.png"));
    GUILoading* loading = loadingOnStage();
    // The zero-based index of piece10: 35 pictures come before the pieces, and nine pieces come
    // before this one, which gives 44.
    const int failing = 35 + 9;
    // The index alone is not enough; with no load pending either, the failure has been dealt with
    // and nothing is still on its way.
    ASSERT_TRUE(stepUntil([&] {
        return loading->getLoader() && loading->getLoader()->getIndex() == failing &&
               engine::TextureCache::getInstance()->getPendingAsyncLoads() == 0;
    }));
    // Half a second more, in which a late hand-over or a move to the next picture would show up.
    step(30);
    EXPECT_EQ(loading->getLoader()->getIndex(), failing);
    EXPECT_TRUE(handler->ids.empty());
    EXPECT_EQ(g_layerMgr->getMainLayer(), loading);
}

TEST_F(GUILoadingTest, NoHandOverWhenTheGameScreenIsAlreadyShown) {
    GUILoading* loading = GUILoading::create(2, "res/GUILoading.csb");
    g_layerMgr->replaceScene(loading);
    // 4 is the id the game screen has as main layer, so the loading screen takes it as already
    // shown and posts nothing, even though loading finished well.
    loading->setLayerId(4);
    loading->onImageLoadingFinished(true);
    step(3);
    EXPECT_TRUE(handler->ids.empty());
}

TEST_F(GUILoadingTest, ALoaderOutlivingItsScreenCallsNothing) {
    int loaded = 0;
    auto* loader = new AsyncImageLoader(
        {res[0], res[1]}, [&](int) { ++loaded; }, [](bool) {});
    loader->setStarted(true);
    // Starts a real load, so that the cancel and release below happen while it may still be under
    // way.
    loader->addImageAsyncCallback(loader);
    loader->cancel();
    // Gives up the test's own reference; the loader must not be used through this pointer
    // afterwards.
    loader->release();
    // Waiting until no load is pending gives the count of 0 its meaning: a callback that was going
    // to come has had its chance.
    ASSERT_TRUE(stepUntil([] { return engine::TextureCache::getInstance()->getPendingAsyncLoads() == 0; }));
    step(2);
    EXPECT_EQ(loaded, 0);
}

}  // namespace

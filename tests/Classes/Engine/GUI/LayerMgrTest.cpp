/*
 * Checks which screen the layer manager treats as its main layer and what it sends there. The
 * tests replace scenes, step through the fades and compare the manager's answers with the running
 * scene. RecordingScreen stands in for a real screen and counts the calls that reach it, while
 * captured log lines show the id a message was routed with.
 */
#include <gtest/gtest.h>

#include "Animation/AnimationMgr.h"
#include "Animation/GameGraphics.h"
#include "BaseGUI/BaseLayer.h"
#include "Engine/GUI/GUILoading.h"
#include "Engine/GUI/GUILogo.h"
#include "GuiFixture.h"
#include "LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/skeletal/ArmatureFactory.h"

namespace {

class RecordingScreen : public BaseLayer {
public:
    static RecordingScreen* create(int layerId) {
        auto* screen = new RecordingScreen();
        // After this only the autorelease pool holds the screen, so a test has to hand it to a
        // scene before it steps any frames.
        return engine::autoreleaseIfInitialised(screen, screen->init(layerId, "res/none.csb"));
    }
    void updateByAction(int id, const std::shared_ptr<void>&) override { actions.push_back(id); }
    void updateByTime(float) override { ++ticks; }
    void updateUI() override { ++refreshes; }

    std::vector<int> actions;
    int ticks = 0;
    int refreshes = 0;
};

class LayerMgrTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        // The factory is shared by the whole process. Dropping it here and again in TearDown keeps
        // the armatures of one test out of the next.
        engine::ArmatureFactory::destroyInstance();
        g_animationMgr = AnimationMgr::create();
        g_animationMgr->preLoadAnimations(resource);
    }
    void TearDown() override {
        g_animationMgr.reset();
        engine::ArmatureFactory::destroyInstance();
        GuiFixture::TearDown();
    }
};

TEST_F(LayerMgrTest, TheMainLayerMovesAtOnceWithEveryNewScene) {
    EXPECT_EQ(g_layerMgr->getMainLayerId(), -1);
    EXPECT_EQ(g_layerMgr->getMainLayer(), nullptr);
    g_layerMgr->runGameScene();
    EXPECT_EQ(g_layerMgr->getMainLayerId(), 1);
    auto* logo = dynamic_cast<GUILogo*>(g_layerMgr->getMainLayer());
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getParent(), engine::Director::getInstance()->getRunningScene());

    BaseLayer* loading = g_layerMgr->replaceScene(LayerMgr::kSceneLoading);
    ASSERT_NE(dynamic_cast<GUILoading*>(loading), nullptr);
    EXPECT_EQ(g_layerMgr->getMainLayerId(), 2) << "before the fade has even begun";
    // Neither an id of 7 nor a null screen gives a layer, and both calls return null.
    EXPECT_EQ(g_layerMgr->replaceScene(7), nullptr);
    EXPECT_EQ(g_layerMgr->replaceScene(nullptr), nullptr);
    g_layerMgr->showGame();
    BaseLayer* game = g_layerMgr->getMainLayer();
    EXPECT_EQ(g_layerMgr->getMainLayerId(), 4);
    // The manager already answers with the game screen, but the director changes its running scene
    // only as the fade proceeds, so the comparison below needs these frames.
    step(30);
    EXPECT_EQ(game->getScene(), engine::Director::getInstance()->getRunningScene());

    auto fresh = LayerMgr::create();
    // A new manager finds the screen through the running scene but does not adopt its id, which
    // stays at -1.
    EXPECT_EQ(fresh->getMainLayer(), game) << "without a main layer: the running scene's screen";
    EXPECT_EQ(fresh->getMainLayerId(), -1);
}

TEST_F(LayerMgrTest, RoutedMessagesAndTicksReachTheMainLayerOnly) {
    runNewScene();
    RecordingScreen* game = RecordingScreen::create(4);
    g_layerMgr->replaceScene(game);
    step(20);
    g_layerMgr->showDialogBox("open");
    LogCapture log;
    g_layerMgr->updateByAction(1005, nullptr);
    EXPECT_EQ(game->actions, (std::vector<int>{1005}));
    EXPECT_EQ(log.countMessage("updateByAction 1005 - 4"), 1);
    g_layerMgr->updateByTime(1.0f / 60);
    g_layerMgr->updateUI();
    // The second tick comes by way of GameGraphics, which passes its update on to the layer
    // manager. With the direct call above that makes two.
    GameGraphics::create()->update(1.0f / 60);
    EXPECT_EQ(game->ticks, 2);
    EXPECT_EQ(game->refreshes, 1);

    // With id 0 the screen gets neither messages nor ticks, so both counts stay as they were. The
    // attempt is still logged, with 0 as the target.
    game->setLayerId(0);
    g_layerMgr->updateByAction(1006, nullptr);
    g_layerMgr->updateByTime(1.0f / 60);
    EXPECT_EQ(game->actions, (std::vector<int>{1005}));
    EXPECT_EQ(game->ticks, 2);
    EXPECT_EQ(log.countMessage("updateByAction 1006 - 0"), 1);

    auto empty = LayerMgr::create();
    empty->updateByAction(1007, nullptr);
    EXPECT_EQ(log.countMessage("updateByAction 1007 - -1"), 1);
}

TEST_F(LayerMgrTest, ADialogOpenedDuringAFadeJoinsTheIncomingScene) {
    runNewScene();
    RecordingScreen* next = RecordingScreen::create(4);
    g_layerMgr->replaceScene(next);
    // Two steps leave the fade unfinished, so the outgoing scene is still around when the dialog
    // opens.
    step(2);
    g_layerMgr->showDialogBox("during the fade");
    step(30);
    // The two children are the screen and the dialog. A dialog added to the outgoing scene would
    // leave only one here.
    EXPECT_EQ(next->getScene()->getChildrenCount(), 2u);
}

}  // namespace

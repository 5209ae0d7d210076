/*
 * Checks when the director takes scenes on and off the stage, for plain replacements and for
 * fades. LoggingScene objects append their enter and exit to one log owned by the fixture, so the
 * expected vectors pin the order across scenes. frames(n) is the clock: a replacement asked for
 * between frames takes effect with the next one, and the frame counts around a fade are exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/StageFixture.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

namespace {

using namespace engine;

class LoggingScene : public Scene {
public:
    static LoggingScene* create(std::vector<std::string>* log, std::string name) {
        auto* scene = new LoggingScene();
        // Set before init, and the vector must outlive the scene, since onEnter and onExit write
        // through the pointer unchecked.
        scene->m_log = log;
        scene->m_name = std::move(name);
        return autoreleaseIfInitialised(scene, scene->init());
    }
    void onEnter() override {
        Scene::onEnter();
        m_log->push_back("enter " + m_name);
    }
    void onExit() override {
        // Written before the base call, the mirror of onEnter, which writes after it.
        m_log->push_back("exit " + m_name);
        Scene::onExit();
    }

private:
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
};

class SceneSwitchTest : public quorvel::test::StageFixture {
protected:
    Director* director() { return Director::getInstance(); }
    std::vector<std::string> m_log;
};

TEST_F(SceneSwitchTest, TheFirstSceneStartsAtOnceAndAPlainReplacementAtTheNextFrame) {
    LoggingScene* a = LoggingScene::create(&m_log, "a");
    director()->runWithScene(a);
    EXPECT_EQ(director()->getRunningScene(), a);
    LoggingScene* b = LoggingScene::create(&m_log, "b");
    director()->replaceScene(b);
    EXPECT_EQ(director()->getRunningScene(), a);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_EQ(m_log, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
}

TEST_F(SceneSwitchTest, AFadeEntersTheNewSceneFirstAndLetsTheOldOneGoAtItsEnd) {
    LoggingScene* a = LoggingScene::create(&m_log, "a");
    director()->runWithScene(a);
    LoggingScene* b = LoggingScene::create(&m_log, "b");
    director()->replaceScene(TransitionFade::create(0.3f, b));
    frames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"enter a", "enter b"}));
    frames(17);  // the fade steps from the next frame on: 0.3 s is 18 steps
    EXPECT_EQ(m_log, (std::vector<std::string>{"enter a", "enter b"}));
    // Step 18 ends the fade and takes a off the stage; b is expected as the running scene after
    // one more frame.
    frames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"enter a", "enter b", "exit a"}));
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), b);
    frames(5);
    EXPECT_EQ(m_log.size(), 3u);  // b never entered twice
}

TEST_F(SceneSwitchTest, ASwitchDuringAFadeEndsThatFadeFirst) {
    LoggingScene* a = LoggingScene::create(&m_log, "a");
    LoggingScene* b = LoggingScene::create(&m_log, "b");
    director()->runWithScene(a);
    director()->replaceScene(TransitionFade::create(0.3f, b));
    frames(3);
    director()->replaceScene(TransitionFade::create(0.3f, LoggingScene::create(&m_log, "c")));
    // The first fade is well short of its 18 steps, yet this frame ends it, so a exits before c
    // enters. b is now the outgoing scene and stays until the second fade is over.
    frames(1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"enter a", "enter b", "exit a", "enter c"}));
    frames(30);
    // With no parent and not being a TransitionFade, the running scene is c itself, no longer held
    // by the fade.
    EXPECT_EQ(director()->getRunningScene()->getParent(), nullptr);
    EXPECT_EQ(dynamic_cast<TransitionFade*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(m_log, (std::vector<std::string>{"enter a", "enter b", "exit a", "enter c", "exit b"}));
    Director::destroyInstance();
    EXPECT_EQ(m_log.back(), "exit c");
}

TEST_F(SceneSwitchTest, TearingDownDuringAFadeTakesBothScenesOffTheStage) {
    director()->runWithScene(LoggingScene::create(&m_log, "a"));
    director()->replaceScene(TransitionFade::create(0.3f, LoggingScene::create(&m_log, "b")));
    frames(2);
    // Both scenes are entered in mid-fade, so both must exit, the outgoing one first.
    Director::destroyInstance();
    EXPECT_EQ(m_log, (std::vector<std::string>{"enter a", "enter b", "exit a", "exit b"}));
}

}  // namespace

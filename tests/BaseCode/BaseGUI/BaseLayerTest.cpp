/*
 * Tests BaseLayer on a small screen written to a file by the fixture: scaling to the window,
 * wiring of buttons, lookups, fog, showing and hiding, and the back key. RecordingLayer overrides
 * the hooks and appends each call to a list, so a test can compare the exact order of events.
 * Touches and keys go through the real dispatcher, while a silent audio engine records the sounds
 * asked for. Tests that need touches or frames put the layer into a running scene; the others only
 * create it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseGUI/BaseLayer.h"
#include "BaseGUI/ModalLayer.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/User/UserInfo.h"
#include "LogCapture.h"
#include "Resources/GameSound.h"
#include "Resources/SoundMgr.h"
#include "engine/StageFixture.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace {

using engine::Vec2;

// The customProperty picks the scaling rule: "scale", "scaleX" and "scaleY" stretch along the
// named axes, "keep" leaves the node alone, and without it the uniform scale applies. The nodes
// the tests tap use "keep", so their positions and sizes stay predictable. The nested button
// serves the lookup tests.
const char* kScreen = R"({"format": "quorvel-screen", "version": 1, "designSize": [1280, 720], "root": {
  "type": "node", "children": [
    {"type": "node", "name": "outer", "children": [{"type": "node", "name": "inner"}]},
    {"type": "node", "name": "stretched", "customProperty": "scale"},
    {"type": "node", "name": "wide", "customProperty": "scaleX", "scale": [2, 2]},
    {"type": "node", "name": "tall", "customProperty": "scaleY", "scale": [2, 2]},
    {"type": "node", "name": "kept", "customProperty": "keep", "scale": [2, 3]},
    {"type": "node", "name": "editorScaled", "scale": [1.5, 1.5]},
    {"type": "panel", "name": "panel", "size": [400, 300], "position": [100, 100], "customProperty": "keep",
     "children": [{"type": "button", "name": "seven", "tag": 7, "normal": "res/normal.png",
                   "position": [200, 150], "customProperty": "keep"}]},
    {"type": "button", "name": "outerButton", "tag": 8, "normal": "res/normal.png", "position": [900, 100],
     "customProperty": "keep",
     "children": [{"type": "button", "name": "nested", "tag": 9, "normal": "res/normal.png"}]},
    {"type": "textfield", "name": "field", "size": [300, 40], "position": [640, 200], "customProperty": "keep"},
    {"type": "text", "name": "label", "text": "hi", "customProperty": "keep"},
    {"type": "image", "name": "picture", "image": "res/normal.png", "customProperty": "keep"}
  ]}})";

// Records every hook with the click sounds played so far.
class RecordingLayer : public BaseLayer {
public:
    static RecordingLayer* create(int layerId, const std::string& file) {
        auto* layer = new RecordingLayer();
        // The init hooks run inside this call, before the caller can set audio.
        return engine::autoreleaseIfInitialised(layer, layer->init(layerId, file));
    }
    void initGUI() override { hooks.push_back("initGUI"); }
    void localization() override { hooks.push_back("localization"); }
    void onButtonBegan(engine::Ref*, int tag) override { hooks.push_back("began " + std::to_string(tag)); }
    void onButtonMoved(engine::Ref*, int tag) override { hooks.push_back("moved " + std::to_string(tag)); }
    void onButtonRelease(engine::Ref*, int tag) override {
        // The click count is part of the record, so the list also proves that the sound came
        // before the hook.
        hooks.push_back("release " + std::to_string(tag) + " after " + std::to_string(clicks()) + " clicks");
    }
    void onControlTouchEnded(engine::Ref*, int tag) override {
        hooks.push_back("control ended " + std::to_string(tag) + " after " + std::to_string(clicks()) + " clicks");
    }
    void customButton(engine::Button* button) override { hooks.push_back("custom " + button->getName()); }
    void afterShowGUI() override { hooks.push_back("afterShow"); }
    void afterHideGUI() override { hooks.push_back("afterHide"); }
    void onBackKeyPress() override { hooks.push_back("back"); }

    // Needs audio, which makeLayer sets after creation; the hooks that run during init must
    // therefore not call it.
    int clicks() const {
        int count = 0;
        for (const auto& call : audio->calls())
            if (call.operation == "playEffect" && call.file == "sound/ButtonClick.mp3") ++count;
        return count;
    }

    std::vector<std::string> hooks;
    engine::SilentAudioEngine* audio = nullptr;
};

// Adds nothing to Button; only its type differs, for the test of exact type matching.
class DerivedButton : public engine::Button {
public:
    static DerivedButton* create() {
        auto* button = new DerivedButton();
        return engine::autoreleaseIfInitialised(button, button->init());
    }
};

class BaseLayerTest : public quorvel::test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        writePicture("res/normal.png", 100, 50, engine::Color4B::RED);
        writeFile("res/Test.csb", kScreen);
        auto silent = std::make_unique<engine::SilentAudioEngine>();
        // The plain pointer is kept before ownership moves to the audio engine. It is valid until
        // TearDown replaces the instance.
        audio = silent.get();
        engine::AudioEngine::setInstance(std::move(silent));
        g_userInfo = UserInfo::create();
        g_soundMgr = SoundMgr::create();
        g_gameSound = GameSound::create();
    }
    // The global objects go in the reverse order of their creation, and the audio engine only
    // after them.
    void TearDown() override {
        g_gameSound.reset();
        g_soundMgr.reset();
        g_userInfo.reset();
        engine::AudioEngine::setInstance(nullptr);
        StageFixture::TearDown();
    }
    // Sets a window whose height always maps to 720 units. The visible width follows from the
    // shape: 2048 by 1536 gives 2048 * 720 / 1536 = 960.
    void useVisibleSize(float width, float height) {
        auto* director = engine::Director::getInstance();
        director->setFrameSize(width, height);
        director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::FixedHeight);
    }
    // The layer is in no scene yet, so it receives no stage notifications or touches.
    RecordingLayer* makeLayer() {
        RecordingLayer* layer = RecordingLayer::create(3, "res/Test.csb");
        layer->audio = audio;
        return layer;
    }
    RecordingLayer* layerOnStage() {
        RecordingLayer* layer = makeLayer();
        runNewScene()->addChild(layer);
        return layer;
    }
    engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    // Converts the middle of the node's own area to world coordinates, where the dispatcher
    // expects touches.
    static Vec2 centre(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }
    void tap(const Vec2& at) {
        dispatcher()->dispatchTouchBegan(0, at);
        dispatcher()->dispatchTouchEnded(0, at);
    }

    engine::SilentAudioEngine* audio = nullptr;
};

TEST_F(BaseLayerTest, ScalingRuleOnA960By720VisibleArea) {
    useVisibleSize(2048, 1536);
    RecordingLayer* layer = makeLayer();
    // 960 / 1280 is 0.75 across and 720 / 720 is 1 down; the uniform scale is the smaller of the
    // two.
    EXPECT_FLOAT_EQ(layer->getUniformScale(), 0.75f);
    EXPECT_FLOAT_EQ(layer->getXRatio(), 0.75f);
    EXPECT_FLOAT_EQ(layer->getYRatio(), 1.0f);
    engine::Node* inner = layer->getControlByName("inner");
    // Nested nodes are each scaled, so the factors multiply: 0.75 * 0.75 = 0.5625.
    EXPECT_FLOAT_EQ(inner->getScale() * inner->getParent()->getScale(), 0.5625f);
    EXPECT_EQ(layer->getScreenRoot()->getScale(), 1.0f) << "the root itself is not scaled";
    EXPECT_NEAR(layer->getScreenRoot()->getContentSize().width, 960, 0.01);
    // Half of the visible width of 960, so the root is centred.
    EXPECT_NEAR(layer->getScreenRoot()->getPosition().x, 480, 0.01);

    struct Case {
        const char* name;
        float scaleX, scaleY;
    };
    // The ratio replaces the editor's scale on its axis and is not multiplied with it: "wide" goes
    // from 2 to 0.75 across and keeps 2 down, and "editorScaled" goes from 1.5 to 0.75.
    for (const Case& c : {Case{"stretched", 0.75f, 1.0f}, Case{"wide", 0.75f, 2.0f}, Case{"tall", 2.0f, 0.75f},
                          Case{"kept", 2.0f, 3.0f}, Case{"editorScaled", 0.75f, 0.75f}}) {
        SCOPED_TRACE(c.name);
        engine::Node* node = layer->getControlByName(c.name);
        ASSERT_NE(node, nullptr);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(node->getScaleY(), c.scaleY);
    }
}

TEST_F(BaseLayerTest, ScalingRuleOnA1440By720VisibleAreaCapsTheUniformScale) {
    useVisibleSize(2880, 1440);
    RecordingLayer* layer = makeLayer();
    // The visible area is 1440 by 720, so the ratios are 1.125 and 1. The uniform scale never
    // makes controls larger than designed, while "stretched" does grow across.
    EXPECT_FLOAT_EQ(layer->getUniformScale(), 1.0f);
    EXPECT_FLOAT_EQ(layer->getXRatio(), 1.125f);
    EXPECT_FLOAT_EQ(layer->getYRatio(), 1.0f);
    EXPECT_FLOAT_EQ(layer->getControlByName("editorScaled")->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(layer->getControlByName("stretched")->getScaleX(), 1.125f);
}

TEST_F(BaseLayerTest, InitSetsTheTagAndIdAndRunsTheScreenHooksOnceEveryButtonIsCustomised) {
    RecordingLayer* layer = makeLayer();
    EXPECT_EQ(layer->getTag(), BaseLayer::kTag);
    EXPECT_EQ(layer->getLayerId(), 3);
    // A button is customised before the buttons inside it, and all of them before initGUI, so a
    // screen's own set-up can rely on finished buttons.
    EXPECT_EQ(layer->hooks, (std::vector<std::string>{"custom seven", "custom outerButton", "custom nested", "initGUI",
                                                      "localization"}));
    EXPECT_TRUE(layer->getButton(7)->isPressedActionEnabled());
    EXPECT_FALSE(layer->getTextField("field")->isIgnoreContentAdaptWithSize());
}

TEST_F(BaseLayerTest, ButtonHooksAndTheClickSoundBeforeTheRelease) {
    RecordingLayer* layer = layerOnStage();
    layer->hooks.clear();
    const Vec2 at = centre(layer->getButton(7));
    dispatcher()->dispatchTouchBegan(0, at);
    // A shift of 2 and then 4 units stays inside the picture, which is 100 by 50.
    dispatcher()->dispatchTouchMoved(0, at + Vec2(2, 0));
    dispatcher()->dispatchTouchMoved(0, at + Vec2(4, 0));
    EXPECT_EQ(layer->clicks(), 0);
    dispatcher()->dispatchTouchEnded(0, at + Vec2(4, 0));
    EXPECT_EQ(layer->hooks, (std::vector<std::string>{"began 7", "moved 7", "moved 7", "release 7 after 1 clicks"}));

    layer->hooks.clear();
    dispatcher()->dispatchTouchBegan(0, at);
    // Far outside the button. The move is still reported, because the touch began on it, but the
    // release is not.
    dispatcher()->dispatchTouchMoved(0, {1200, 700});
    dispatcher()->dispatchTouchEnded(0, {1200, 700});
    EXPECT_EQ(layer->hooks, (std::vector<std::string>{"began 7", "moved 7"})) << "released elsewhere: no click";
    EXPECT_EQ(layer->clicks(), 1);

    // With sound switched off the release hook still runs, and the click count stays at 1.
    g_userInfo->enableSound = 0;
    layer->hooks.clear();
    tap(at);
    EXPECT_EQ(layer->hooks, (std::vector<std::string>{"began 7", "release 7 after 1 clicks"}));
}

TEST_F(BaseLayerTest, AddedButtonsImagesAndControlsAreWired) {
    RecordingLayer* layer = layerOnStage();
    // The three pictures are the same file; 42 is the tag that the hooks report.
    engine::Button* added = layer->addButton(42, "res/normal.png", "res/normal.png", "res/normal.png");
    ASSERT_NE(added, nullptr);
    added->setPosition(600, 600);
    EXPECT_EQ(added->getParent(), layer);
    EXPECT_TRUE(added->isPressedActionEnabled());
    layer->hooks.clear();
    tap({600, 600});
    EXPECT_EQ(layer->hooks, (std::vector<std::string>{"began 42", "release 42 after 1 clicks"}));

    engine::ImageView* picture = layer->getImage("picture");
    // The screen gives this picture no tag, and the hooks know a control only by its tag.
    picture->setTag(5);
    picture->setPosition(200, 600);
    // From here on the picture gets the same hooks and click sound as a real button.
    layer->makeButtonFromImage(picture);
    layer->hooks.clear();
    tap({200, 600});
    EXPECT_EQ(layer->hooks, (std::vector<std::string>{"began 5", "release 5 after 2 clicks"}));

    engine::Text* label = layer->getLabel("label");
    label->setTag(6);
    label->setPosition(1000, 600);
    layer->enableTouchControl(label);
    // A null control is ignored, so the result of a failed lookup can be passed on.
    layer->enableTouchControl(nullptr);
    layer->hooks.clear();
    tap({1000, 600});
    // Such a control reports its end through a hook of its own, but the click sound is played
    // first here too.
    EXPECT_EQ(layer->hooks, (std::vector<std::string>{"control ended 6 after 3 clicks"}));
}

TEST_F(BaseLayerTest, OnlyTheExactButtonTypeIsWired) {
    RecordingLayer* layer = makeLayer();
    DerivedButton* derived = DerivedButton::create();
    layer->hooks.clear();
    // A derived button is passed over entirely: no custom hook and no pressed action.
    layer->detechControl(derived);
    EXPECT_TRUE(layer->hooks.empty());
    EXPECT_FALSE(derived->isPressedActionEnabled());
}

TEST_F(BaseLayerTest, Lookups) {
    RecordingLayer* layer = makeLayer();
    engine::Button* seven = layer->getButton(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->getName(), "seven");
    EXPECT_NE(layer->getButton(8), nullptr);
    // The search by tag does not go into buttons, so 9 is found only when it starts from button 8.
    EXPECT_EQ(layer->getButton(9), nullptr) << "inside another button";
    EXPECT_NE(layer->getButton(9, layer->getButton(8)), nullptr) << "searched from that button";
    EXPECT_EQ(layer->getControl(7), seven);
    EXPECT_EQ(layer->getControl(1234), nullptr);

    engine::Node* inner = layer->getControl("inner");
    ASSERT_NE(inner, nullptr) << "a plain node through the fallback";
    EXPECT_EQ(inner->getName(), "inner");
    // Button "seven" is not inside "outerButton"; it is found because a failed search from the
    // given node is repeated over the whole screen.
    EXPECT_EQ(layer->getControl("seven", layer->getControlByName("outerButton")), seven)
        << "the fallback searches the whole screen";
    EXPECT_EQ(layer->getControlByName("outer", layer->getControlByName("outer")), nullptr)
        << "the starting node is not compared";
    EXPECT_EQ(layer->getControl("nothing"), nullptr);
    EXPECT_EQ(layer->getButton("seven"), seven);
    EXPECT_NE(layer->getLabel("label"), nullptr);
    EXPECT_NE(layer->getTextField("field"), nullptr);
    EXPECT_NE(layer->getImage("picture"), nullptr);
    // A plain node is accepted here, whereas getLabel checks the type and gives null for a button.
    EXPECT_EQ(layer->getParticle("inner"), inner);
    EXPECT_EQ(layer->getLabel("seven"), nullptr) << "a control of another type is not handed out";
}

TEST_F(BaseLayerTest, WholeLayerTouchRegistersOneListener) {
    RecordingLayer* layer = layerOnStage();
    // The layer already has listeners of its own for the buttons, so the test compares with this
    // count and not with zero.
    const size_t before = dispatcher()->getListenerCount();
    LogCapture log;
    layer->setTouchEnable(true);
    // The second call must not add another listener, or one disable would leave the first behind.
    layer->setTouchEnable(true);
    EXPECT_EQ(dispatcher()->getListenerCount(), before + 1);
    EXPECT_EQ(log.countMessage("SET TOUCH"), 1);
    EXPECT_TRUE(layer->getTouchListener()->isSwallowTouches());
    layer->setTouchEnable(false);
    // Disabling again with no listener left must change nothing.
    layer->setTouchEnable(false);
    EXPECT_EQ(dispatcher()->getListenerCount(), before);
    EXPECT_EQ(layer->getTouchListener(), nullptr);
}

TEST_F(BaseLayerTest, FogIsKeptOnASecondEnable) {
    RecordingLayer* layer = layerOnStage();
    int first = 0, second = 0;
    layer->enableFog(true, 150, [&] { ++first; });
    ModalLayer* fog = layer->getFogLayer();
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->getParent(), layer);
    EXPECT_EQ(fog->getLocalZOrder(), -1);
    EXPECT_EQ(fog->getOpacity(), 150);
    // While a fog exists, the new colour, opacity and callback are all ignored: the fog stays
    // black and a tap calls the first callback.
    layer->enableFog(true, engine::Color3B::RED, 50, [&] { ++second; });
    EXPECT_EQ(layer->getFogLayer(), fog);
    EXPECT_EQ(fog->getColor(), engine::Color3B::BLACK);
    tap({5, 5});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    layer->enableFog(false, 0, nullptr);
    EXPECT_EQ(layer->getFogLayer(), nullptr);
    // Only the screen root remains as a child.
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    layer->enableFog(false, 0, nullptr);
}

TEST_F(BaseLayerTest, ShowAndHideTakeAQuarterSecondAndHideRemovesTheLayer) {
    RecordingLayer* layer = layerOnStage();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    layer->enableFog(true, 150, nullptr);
    layer->hooks.clear();
    layer->showGUI();
    // Showing starts at once from scale 0 and an invisible fog, so the finished screen does not
    // flash up for a frame.
    EXPECT_EQ(layer->getScreenRoot()->getScale(), 0.0f);
    EXPECT_EQ(layer->getFogLayer()->getOpacity(), 0);
    // A quarter of a second is 15 frames, so after 14 the animation is one frame short of its end
    // and the hook must not have run.
    frames(14);
    EXPECT_TRUE(layer->hooks.empty());
    // The fade also reaches nested nodes: 14 / 15 of 255 is 238.
    EXPECT_EQ(layer->getControlByName("inner")->getOpacity(), static_cast<uint8_t>(14.0f / 15 * 255));
    frames(1);
    EXPECT_EQ(layer->hooks, (std::vector<std::string>{"afterShow"}));
    EXPECT_FLOAT_EQ(layer->getScreenRoot()->getScale(), 1.0f);
    // The fog returns to the opacity given to enableFog, not to full.
    EXPECT_EQ(layer->getFogLayer()->getOpacity(), 150);
    EXPECT_EQ(layer->getControlByName("inner")->getOpacity(), 255);

    layer->setTouchEnable(true);
    layer->hideGUI();
    frames(14);
    EXPECT_EQ(layer->getParent(), scene);
    // Hiding removes the layer from its scene in the next frame, which could destroy it. The extra
    // reference keeps it for the checks below and is given back at the end.
    layer->retain();
    frames(1);
    EXPECT_EQ(layer->hooks, (std::vector<std::string>{"afterShow", "afterHide"}));
    EXPECT_EQ(layer->getParent(), nullptr);
    // The touch listener must go with the layer, although setTouchEnable(false) was never called.
    EXPECT_EQ(layer->getTouchListener(), nullptr);
    EXPECT_EQ(layer->getControlByName("inner")->getOpacity(), 0);
    layer->release();
}

TEST_F(BaseLayerTest, BackKeyActsOnRelease) {
    RecordingLayer* layer = layerOnStage();
    layer->enableKeyBack();
    // Enabling twice must still give one call for one key release.
    layer->enableKeyBack();
    layer->hooks.clear();
    // Pressing alone does nothing; the hook waits for the release, and the release of another key
    // is ignored.
    dispatcher()->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    EXPECT_TRUE(layer->hooks.empty());
    dispatcher()->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    dispatcher()->dispatchKey(engine::EventKeyboard::KeyCode::KEY_SPACE, false);
    EXPECT_EQ(layer->hooks, (std::vector<std::string>{"back"}));
}

TEST_F(BaseLayerTest, StageNotificationsTextFieldsGreyDrawingAndCentring) {
    // The capture starts before the layer enters the scene, so it sees the message from onEnter.
    LogCapture log;
    RecordingLayer* layer = layerOnStage();
    EXPECT_EQ(log.countMessage("BaseLayer onEnter 3"), 1);

    engine::TextField* field = layer->getTextField("field");
    field->attachWithIME();
    frames(14);
    // While the keyboard is attached, the field rests 20 units above the middle of the 720 high
    // screen.
    EXPECT_EQ(field->getPosition(), Vec2(640, 380));
    field->detachWithIME();
    frames(11);
    // After detaching, the field stands at the middle of the screen, not at the height of 200 from
    // the screen description.
    EXPECT_EQ(field->getPosition(), Vec2(640, 360));

    // The shader files are written before setImageGrayScale, which loads them from this folder.
    writeFile("shaders/shaderGray.vsh", "attribute vec4 a_position; void main() { gl_Position = a_position; }");
    writeFile("shaders/shaderGray.fsh",
              "void main() { gl_FragColor = vec4(dot(vec3(1), vec3(0.299, 0.587, 0.114))); }");
    engine::Node* picture = layer->getImage("picture");
    layer->setImageGrayScale(picture);
    engine::ShaderProgram* program = picture->getShaderProgram();
    ASSERT_NE(program, nullptr);
    // Neither shader text mentions this attribute, so the location comes from a fixed assignment
    // and not from the source.
    EXPECT_EQ(program->getAttribLocation("a_texCoord"), 2);
    EXPECT_EQ(program->getReferenceCount(), 2u) << "the node's reference and the pool's, until the frame ends";

    // Moved away first, so that showCenter has something to correct.
    layer->getScreenRoot()->setPosition(0, 0);
    layer->showCenter();
    EXPECT_EQ(layer->getScreenRoot()->getPosition(), Vec2(640, 360));

    layer->exitTransition(layer->getScreenRoot());
    // exitTransition was given the root, yet a node two levels below takes part: opacity must
    // cascade all the way down for a fade to reach it.
    EXPECT_TRUE(layer->getControlByName("inner")->isCascadeOpacityEnabled());
    layer->startExitTransition();
    EXPECT_EQ(log.countMessage("BaseLayer onExit 3"), 1);
}

}  // namespace

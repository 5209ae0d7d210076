/*
 * Switches the full-screen layers and puts dialogs and panels over them. A new layer is wrapped in
 * a scene of its own, handed to the Director and remembered in m_mainLayer, which then receives
 * the ticks, UI updates and messages. That pointer does not own the layer; the scene holds it, so
 * scene changes have to pass through this class to keep the pointer current. Dialogs are created,
 * filled and then added to the scene, while the pause and result panels become children of the
 * main layer.
 */
#include "Engine/GUI/LayerMgr.h"

#include "BaseGUI/BaseLayer.h"
#include "BaseMessage/HandlerMessage.h"
#include "Engine/GUI/GUIDialog.h"
#include "Engine/GUI/GUILoading.h"
#include "Engine/GUI/GUILogo.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Engine/MessagePost.h"
#include "Engine/Platform/Platformutils.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/GUIPause.h"
#include "Game/GUI/GUIResult.h"
#include "Utils/Log.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace {
constexpr const char* kDialogFile = "res/GUIDialog.csb";
// The name line of a name question, in its message box, under the question.
constexpr float kNameFontSize = 28.0f;
constexpr float kNameFieldWidth = 460.0f;
constexpr float kNameFieldY = 36.0f;
constexpr float kNameFieldLift = 30.0f;
constexpr size_t kNameLength = 24;
constexpr const char* kQuitQuestion = "Do you want to exit the game?";
constexpr const char* kLeaveQuestion = "Do you want to quit the game?";
}  // namespace

// std::make_unique cannot reach the private constructor, hence the plain new.
std::unique_ptr<LayerMgr> LayerMgr::create() { return std::unique_ptr<LayerMgr>(new LayerMgr()); }

void LayerMgr::runGameScene() {
    GUILogo* logo = GUILogo::create(kLayerLogo, "res/GUILogo.csb");
    if (!logo) return;
    m_mainLayer = logo;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(logo);
    engine::Director::getInstance()->runWithScene(scene);
}

BaseLayer* LayerMgr::replaceScene(BaseLayer* layer) {
    if (!layer) return nullptr;
    // Set before the fade begins, so ticks and messages go to the new layer from here on, while
    // the old one is still fading out.
    m_mainLayer = layer;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kSceneFadeTime, scene));
    return layer;
}

BaseLayer* LayerMgr::replaceScene(int screen) { return replaceScene(createScreen(screen)); }

// Selectors are not layer ids: the game screen is selected by 5 but has layer id 4. An unknown
// selector gives null, which replaceScene turns into no change.
BaseLayer* LayerMgr::createScreen(int screen) const {
    switch (screen) {
        case kSceneLoading: return GUILoading::create(kLayerLoading, "res/GUILoading.csb");
        case kSceneGame: return GUIGame::create(kLayerGame, "res/GUIGame.csb");
        default: return nullptr;
    }
}

void LayerMgr::showGame() { replaceScene(kSceneGame); }

BaseLayer* LayerMgr::getMainLayer() const {
    if (m_mainLayer) return m_mainLayer;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<BaseLayer*>(scene->getChildByTag(BaseLayer::kTag)) : nullptr;
}

// Unlike getMainLayer, this does not search the running scene, so it can give -1 where that one
// finds a layer.
int LayerMgr::getMainLayerId() const { return m_mainLayer ? m_mainLayer->getLayerId() : -1; }

void LayerMgr::updateByTime(float dt) {
    if (m_mainLayer && m_mainLayer->getLayerId() >= 1) m_mainLayer->updateByTime(dt);
}

void LayerMgr::updateUI() {
    if (m_mainLayer && m_mainLayer->getLayerId() >= 1) m_mainLayer->updateUI();
}

void LayerMgr::updateByAction(int id, const std::shared_ptr<void>& payload) {
    QLOG("updateByAction %d - %d", id, getMainLayerId());
    // The handler may itself replace m_mainLayer, as GUILoading does through showGame, so the
    // pointer should not be used after this call.
    if (m_mainLayer && m_mainLayer->getLayerId() > 0) m_mainLayer->updateByAction(id, payload);
}

engine::Node* LayerMgr::dialogParent() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // During a fade the running scene is the transition itself, which goes away when the fade
    // ends; a dialog added to it would not stay with the new screen.
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene)) return fade->getInScene();
    return scene;
}

void LayerMgr::addDialog(BaseLayer* dialog) const {
    if (engine::Node* parent = dialogParent()) parent->addChild(dialog, kDialogZOrder);
}

void LayerMgr::showDialogBox(const std::string& text) {
    GUIDialog* dialog = GUIDialog::create(kLayerDialog, kDialogFile);
    if (!dialog) return;
    dialog->showDialogOK(text);
    addDialog(dialog);
}

void LayerMgr::showDialogBox(const std::string& text, std::function<void()> onOk) {
    GUIDialog* dialog = GUIDialog::create(kLayerDialog, kDialogFile);
    if (!dialog) return;
    dialog->showDialog(text, onOk);
    addDialog(dialog);
}

void LayerMgr::showDialogBoxOK(const std::string& text, std::function<void()> onOk) {
    GUIDialog* dialog = GUIDialog::create(kLayerDialog, kDialogFile);
    if (!dialog) return;
    dialog->showDialogOK(text, onOk);
    addDialog(dialog);
}

void LayerMgr::showNameQuestion(const std::string& text, const std::string& suggestion,
                                std::function<void(const std::string&)> onName) {
    GUIDialog* dialog = GUIDialog::create(kLayerDialog, kDialogFile);
    if (!dialog) return;
    engine::TextField* field = engine::TextField::create(suggestion, "res/Font/Roboto-Regular.ttf", kNameFontSize);
    engine::Node* box = dialog->getMessage() ? dialog->getMessage()->getParent() : nullptr;
    if (field && box) {
        // The suggestion is also set as the text itself, so that OK without any typing passes it
        // to onName.
        field->setString(suggestion);
        field->setMaxLength(static_cast<int>(kNameLength));
        field->setTextColor(engine::Color4B(91, 52, 22, 255));
        // Has to come before setContentSize, so that the fixed size is kept instead of one that
        // follows the text. The height is 28 * 1.6 = 44.8.
        field->ignoreContentAdaptWithSize(false);
        field->setContentSize({kNameFieldWidth, kNameFontSize * 1.6f});
        field->setPosition({box->getContentSize().width / 2, kNameFieldY});
        box->addChild(field);
        field->attachWithIME();
        // Raises the question to make room for the name line below it.
        dialog->getMessage()->setPositionY(dialog->getMessage()->getPositionY() + kNameFieldLift);
    }
    dialog->showDialog(text, [field, onName = std::move(onName)] {
        if (field && onName) onName(field->getString());
    }, [] {});
    addDialog(dialog);
}

void LayerMgr::showQuitGame() {
    showDialogBox(ScreenText::get("QUIT_APP", kQuitQuestion), [] { PlatformUtils::exitGame(); });
}

void LayerMgr::showExitGame() {
    GUIDialog* dialog = GUIDialog::create(kLayerDialog, kDialogFile);
    if (!dialog) return;
    // Both answers are posted as messages with no delay instead of acting inside the button's
    // callback, so the dialog's handler returns before the game is left or resumed.
    dialog->showDialog(
        ScreenText::get("QUIT_GAME", kLeaveQuestion),
        [] {
            MessagePost::afterSeconds<ACTION_QUIT_GAME>(0.0f);
        },
        [] {
            MessagePost::afterSeconds<ACTION_RESUME>(0.0f);
        });
    addDialog(dialog);
}

// The panel is a child of the main layer and goes away with it. Its z-order of 500 counts among
// that layer's children, whereas a dialog's 201 counts among the scene's, where the main layer is
// added without a z-order; a dialog therefore still appears above a panel.
void LayerMgr::showPause() {
    if (!m_mainLayer) return;
    if (GUIPause* pause = GUIPause::create(kLayerPause, "res/GUIPause.csb")) m_mainLayer->addChild(pause, kPanelZOrder);
}

void LayerMgr::showResult() {
    if (!m_mainLayer) return;
    if (GUIResult* result = GUIResult::create(kLayerResult, "res/GUIKetQua.csb"))
        m_mainLayer->addChild(result, kPanelZOrder);
}

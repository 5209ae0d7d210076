/*
 * Slides a panel down into a clipping window and lifts it out again, turning a gear as it goes.
 * Building comes first: it looks up the nodes and parks the panel above its place, inside the
 * window. Showing and hiding then only move that panel, and do nothing when the panel or its place
 * was not found. The shown flag changes when a move starts, not when it ends, so a toggle in
 * mid-move turns the panel round.
 */
#include "Game/GUI/SettingDrop.h"

#include <algorithm>

#include "BaseGUI/BaseLayer.h"
#include "Engine/GUI/LayerMgr.h"
#include "Game/GUI/GUISetting.h"
#include "Utils/Log.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace {
constexpr float kSettingSeconds = 0.5f;
// Two whole turns, so a finished turn leaves the gear at the angle it started from.
constexpr float kGearTurn = 720.0f;
constexpr int kSettingButtonZOrder = 100;
constexpr float kSettingShownOffset = 150.0f;
constexpr float kSettingHiddenOffset = 200.0f;
constexpr float kSettingClearance = 10.0f;
}  // namespace

void SettingDrop::build(BaseLayer& screen, engine::Node* background) {
    settingButton = screen.getButton(kSettingTag);
    // The gear is looked up under the button, so without the button it stays null and the panel
    // moves without it.
    if (settingButton) gear = screen.getControl("gear", settingButton);
    makePanel(screen, background);
}

void SettingDrop::makePanel(BaseLayer& screen, engine::Node* background) {
    settingPlace = screen.getControl("imgSetting", background);
    if (!settingPlace || !background) return;
    settingPlace->setVisible(false);
    settingPanel = engine::Sprite::create();
    settingScreen = GUISetting::create(LayerMgr::kLayerSetting, "res/GUISetting.csb");
    const engine::Vec2 place = settingPlace->getPosition();
    float panelHeight = settingPlace->getContentSize().height;
    if (settingScreen) {
        settingPanel->addChild(settingScreen);
        if (engine::Node* panel = settingScreen->getPanel()) panelHeight = panel->getContentSize().height;
    }
    // settingLift() reads this height, so it must be set before the panel is parked below. It is
    // the loaded panel's own height, or the placeholder's when there is no screen or it has no
    // panel.
    settingPanelHeight = panelHeight;
    settingPanel->setPosition(place.x, place.y + settingLift());
    engine::Sprite* stencil = engine::Sprite::create("res/Game/bgSetting.png");
    engine::ClippingNode* window = engine::ClippingNode::create(stencil);
    window->setInverted(false);
    // Stencil pixels fainter than this do not count, so the window takes the shape of the picture
    // and not of its whole rectangle.
    window->setAlphaThreshold(0.01f);
    // The window node stays at its origin, so the stencil and the panel share the coordinates read
    // from settingPlace.
    if (stencil) stencil->setPosition(place);
    window->addChild(settingPanel);
    if (settingButton) settingButton->setLocalZOrder(kSettingButtonZOrder);
    background->addChild(window);
}

void SettingDrop::toggle() {
    if (settingShown)
        hideSetting();
    else
        showSetting();
}

void SettingDrop::close() {
    if (settingShown) hideSetting();
}

void SettingDrop::showSetting() {
    if (!settingPanel || !settingPlace) return;
    QLOG("show setting");
    if (gear) gear->runAction(engine::EaseCircleOut::create(engine::RotateBy::create(kSettingSeconds, kGearTurn)));
    settingShown = 1;
    if (settingScreen) settingScreen->takeKeys(true);
    const engine::Vec2 place = settingPlace->getPosition();
    settingPanel->stopAllActions();
    // Each opening starts 150 points above the place, wherever the panel was resting or an
    // interrupted move had left it.
    settingPanel->setPosition(place.x, place.y + kSettingShownOffset);
    settingPanel->runAction(engine::EaseCircleOut::create(engine::MoveTo::create(kSettingSeconds, place)));
}

// Closing lifts the panel out of its window: by the usual 200 points, or clear of it by the
// same margin as the usual panel when it is taller than that.
float SettingDrop::settingLift() const {
    // A panel 150 high would need 160, so it lifts the usual 200; one 300 high lifts 310.
    return std::max(settingPanelHeight + kSettingClearance, kSettingHiddenOffset);
}

void SettingDrop::hideSetting() {
    if (!settingPanel || !settingPlace) return;
    QLOG("hide setting");
    if (gear) gear->runAction(engine::EaseCircleOut::create(engine::RotateBy::create(kSettingSeconds, -kGearTurn)));
    settingShown = 0;
    if (settingScreen) settingScreen->takeKeys(false);
    const engine::Vec2 place = settingPlace->getPosition();
    // An opening still running would go on pulling the panel down against the new move. The lift
    // then starts from the height reached so far.
    settingPanel->stopAllActions();
    settingPanel->runAction(engine::EaseCircleOut::create(
        engine::MoveTo::create(kSettingSeconds, engine::Vec2(place.x, place.y + settingLift()))));
}

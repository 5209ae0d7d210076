/*
 * Centres the logo animation in the visible area, plays it, and lets its callback bring in the
 * loading scene. If the animation cannot be built or play refuses, an action on the layer makes
 * the same switch, so both routes end in showLoadingScreen.
 */
#include "Engine/GUI/GUILogo.h"

#include "Animation/AnimationMgr.h"
#include "Animation/BaseAnimation.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Utils/Log.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Director.h"

namespace {
void showLoadingScreen() {
    // The manager is looked up when the switch happens, so the call does nothing once g_layerMgr
    // has been reset.
    if (g_layerMgr) g_layerMgr->replaceScene(LayerMgr::kSceneLoading);
}
}  // namespace

GUILogo* GUILogo::create(int layerId, const std::string& screenFile) {
    auto* logo = new GUILogo();
    return engine::autoreleaseIfInitialised(logo, logo->init(layerId, screenFile));
}

void GUILogo::initGUI() {
    BaseAnimation* logo = g_animationMgr ? g_animationMgr->buildArmatureNode(kLogoAnimation) : nullptr;
    if (logo) {
        auto* director = engine::Director::getInstance();
        const engine::Vec2 origin = director->getVisibleOrigin();
        const engine::Size visible = director->getVisibleSize();
        logo->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
        addChild(logo, kLogoZOrder);
        // Set before play, so the callback is in place however soon the animation ends.
        logo->setCallBack(showLoadingScreen);
        if (logo->play("1", 1)) return;
    }
    // Without a logo that plays, nothing would ever end this screen: go on once it is shown.
    QLOG("logo animation %s cannot play", kLogoAnimation);
    runAction(engine::CallFunc::create(showLoadingScreen));
}

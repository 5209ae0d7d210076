#include "Game/GUI/GUIPause.h"

#include "Animation/SpineAnimation.h"
#include "BaseMessage/HandlerMessage.h"
#include "BuildSettings.h"
#include "Engine/Adverts/AdMobHandler.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Game/Logic/GameLogic.h"
#include "Engine/MessageIds.h"
#include "Platforms/PlatformUtils.h"
#include "Utils/Log.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

namespace {
constexpr float kFogOpacity = 150;

SpineAnimation* loopingAnimation(const std::string& json, const std::string& atlas, const std::string& name,
                                 float startDelay, float completeDelay) {
    SpineAnimation* animation = SpineAnimation::createWithJsonFile(json, atlas, 1.0f);
    if (!animation) return nullptr;
    animation->setSkin("default");
    animation->addAnimation(0, name, true, startDelay, completeDelay);
    return animation;
}
}  // namespace

GUIPause* GUIPause::create(int layerId, const std::string& screenFile) {
    auto* layer = new GUIPause();
    return engine::autoreleaseIfInitialised(layer, layer->init(layerId, screenFile));
}

void GUIPause::initGUI() {
    resumeButton = getButton(1);
    if (resumeButton) {
        if (SpineAnimation* animation = loopingAnimation("armature/Choitiep/skeleton.json",
                                                         "armature/Choitiep/skeleton.atlas", "choitiep", 2, 3)) {
            const float width = resumeButton->getContentSize().width;
            animation->setPosition((width - animation->getContentSize().width) * 0.5f, 20);
            resumeButton->addChild(animation);
        }
    }
    for (int tag = 2; tag <= 5; ++tag) {
        engine::Button* button = getButton(tag);
        if (!button) continue;
        if (SpineAnimation* animation = loopingAnimation("armature/button/skeleton.json",
                                                         "armature/button/skeleton.atlas", "button",
                                                         static_cast<float>(tag - 2), 2)) {
            animation->setPosition(button->getContentSize().width * 0.5f, 0);
            button->addChild(animation);
        }
    }
    enableKeyBack();
    enableFog(true, kFogOpacity, [] {});
}

void GUIPause::onEnter() {
    BaseLayer::onEnter();
    showGUI();
}

void GUIPause::showGUI() {
    BaseLayer::showGUI();
    AdMobHandler::showBanner();
}

void GUIPause::hideGUI() {
    // A second press while the panel closes would resume or leave twice.
    if (closing) return;
    closing = true;
    BaseLayer::hideGUI();
    if (g_logic && g_logic->isFullBoard() && AdMobHandler::isAvailable(AdMobHandler::kBanner))
        AdMobHandler::hide(AdMobHandler::kBanner);
}

void GUIPause::resumeGame() { g_handlerMsg->addMessage(ACTION_RESUME, 0.0f, nullptr); }

void GUIPause::onBackKeyPress() {
    QLOG("GUIPause Back key");
    if (closing) return;
    hideGUI();
    resumeGame();
}

void GUIPause::onButtonRelease(engine::Ref*, int tag) {
    if (closing) return;
    switch (tag) {
    case 1:
        resumeGame();
        hideGUI();
        break;
    case 2:
        g_layerMgr->showDialogBoxOK("comming soon", [] { resumeGame(); });
        hideGUI();
        break;
    case 3:
        BaseCode::PlatformUtils::searchApp(QUORVEL_OTHER_GAME_PACKAGE);
        hideGUI();
        resumeGame();
        break;
    case 4:
        g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
        hideGUI();
        break;
    case 5:
        BaseCode::PlatformUtils::rateApp(QUORVEL_GAME_PACKAGE);
        hideGUI();
        resumeGame();
        break;
    default:
        break;
    }
}

void GUIPause::customButton(engine::Button* button) {
    if (engine::Label* title = button->getTitleRenderer()) title->setPositionY(title->getPositionY() + 4);
}

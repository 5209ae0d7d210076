#include "Game/GUI/GUIResult.h"

#include "Animation/SpineAnimation.h"
#include "BaseMessage/HandlerMessage.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameResult.h"
#include "Engine/MessageIds.h"
#include "Utils/Utils.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kFogOpacity = 150;

void setText(engine::Text* label, long long value) {
    if (label) label->setString(Utils::num2str(value));
}

void hide(engine::Node* node) {
    if (node) node->setVisible(false);
}
}  // namespace

GUIResult* GUIResult::create(int layerId, const std::string& screenFile) {
    auto* layer = new GUIResult();
    return engine::autoreleaseIfInitialised(layer, layer->init(layerId, screenFile));
}

void GUIResult::initGUI() {
    background = getControl("imgBG");
    winPlace = getControl("imgBGWin", background);
    losePlace = getControl("imgBGLose", background);
    engine::Node* levelText = getControl("txtLevel", background);
    levelValue = getLabel("level", levelText);
    engine::Node* table = getControl("imgResult", background);
    scoreValue = getLabel("score", getControl("txtScore", table));
    bonusValue = getLabel("bonus", getControl("txtBonus", table));
    sumValue = getLabel("sum", getControl("txtSum", table));
    loadInfo();
    enableFog(true, kFogOpacity, [] {});
}

void GUIResult::loadInfo() {
    if (!g_logic) return;
    const bool won = g_logic->getResult() == WIN;
    engine::Node* place = nullptr;
    SpineAnimation* animation = nullptr;
    if (won) {
        hide(losePlace);
        // The win has already moved the logic on to the next level.
        setText(levelValue, g_logic->getLevel() - 1);
        hide(winPlace);
        place = winPlace;
        animation = SpineAnimation::createWithJsonFile("armature/thang/Thang.json", "armature/thang/Thang.atlas", 1.0f);
        if (animation) {
            animation->setSkin("default");
            animation->addAnimation(0, "thang", false, 0.5f, 2.0f);
        }
    } else {
        hide(winPlace);
        setText(levelValue, g_logic->getLevel());
        hide(losePlace);
        place = losePlace;
        animation = SpineAnimation::createWithJsonFile("armature/thua/Thua.json", "armature/thua/Thua.atlas", 1.0f);
        if (animation) {
            animation->setSkin("default");
            animation->addAnimation(0, "thua", false, 0.5f, 2.0f);
        }
    }
    if (animation && place && background) {
        animation->setPosition(place->getPositionX(),
                               place->getPositionY() - place->getContentSize().height * 0.5f + 40);
        background->addChild(animation);
        resultAnimation = animation;
    }
    const int score = g_logic->getScoreOneGame();
    const int bonus = g_logic->getBonusOneGame();
    setText(scoreValue, score);
    setText(bonusValue, bonus);
    setText(sumValue, static_cast<long long>(score) + bonus);
}

void GUIResult::onButtonRelease(engine::Ref*, int tag) {
    // A second press while the panel closes would start or leave twice.
    if (closing || (tag != 1 && tag != 2)) return;
    closing = true;
    if (tag == 2)
        g_handlerMsg->addMessageByFrame(ACTION_NEW_GAME, 0, nullptr);
    else
        g_handlerMsg->addMessage(ACTION_QUIT_GAME, 0.0f, nullptr);
    hideGUI();
}

void GUIResult::customButton(engine::Button* button) {
    if (engine::Label* title = button->getTitleRenderer()) title->setPositionY(title->getPositionY() + 4);
}

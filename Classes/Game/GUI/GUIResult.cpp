/*
 * Fills the end-of-level panel from g_logic, plays the win or lose animation with a word moving in
 * step with it, and turns the player's answer into a new game or a return to the menu. initGUI()
 * looks up the controls first, because loadInfo() writes into them and places the animation by
 * them. localization() asks the logic for the result again to name the next button. Buttons, keys
 * and the back key end in onButtonRelease(), where closing lets a single answer through.
 */
#include "Game/GUI/GUIResult.h"

#include "Animation/SpineAnimation.h"
#include "BaseMessage/HandlerMessage.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Engine/MessagePost.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameResult.h"
#include "Utils/Utils.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kFogOpacity = 150;
constexpr float kWordSize = 30;
// Where the banner under the word lies in each animation.
constexpr float kWinWordY = 20;
constexpr float kLoseWordY = 8;
// The animations start after this; until then their banner stands still, word and all.
constexpr float kAnimationDelay = 0.5f;

// The win banner pops up from nothing, overshoots and settles; the word does the same with it.
engine::FiniteTimeAction* popWithWinBanner() {
    // The word stands for 0.95 seconds, shrinks to nothing at once, grows to 1.15 in 0.25 seconds
    // and settles at 1.0 in 0.15 more, 1.35 seconds in all.
    return engine::Sequence::create(engine::DelayTime::create(kAnimationDelay + 0.45f), engine::ScaleTo::create(0, 0),
                                    engine::ScaleTo::create(0.25f, 1.15f), engine::ScaleTo::create(0.15f, 1.0f));
}

// The lose banner drops in from above while it fades in, bounces a little and rests; so does the word.
engine::FiniteTimeAction* dropWithLoseBanner(engine::Node* word) {
    // The resting place is read once, here, so the word must have its position before this is
    // called.
    const engine::Vec2 rest = word->getPosition();
    // After 0.5 seconds the word jumps up 60 unseen, falls to 6 below its rest in 0.3 and comes
    // back up in 0.15, ending at 0.95 seconds. The fade takes 0.2, so the word is fully visible
    // before the fall ends.
    return engine::Sequence::create(
        engine::DelayTime::create(kAnimationDelay), engine::FadeTo::create(0, 0),
        engine::MoveTo::create(0, rest + engine::Vec2(0, 60)),
        engine::Spawn::create(engine::MoveTo::create(0.3f, rest + engine::Vec2(0, -6)), engine::FadeIn::create(0.2f)),
        engine::MoveTo::create(0.15f, rest));
}

// An int converts to long long and picks this overload, so numbers go through
// ScreenText::number().
void setText(engine::Text* label, long long value) {
    if (label) label->setString(ScreenText::number(value));
}

void setText(engine::Text* label, const std::string& text) {
    if (label) label->setString(text);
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
    // The value labels are children of their captions, so each lookup starts from the caption and
    // not from the panel.
    levelValue = getLabel("level", levelText);
    engine::Node* table = getControl("imgResult", background);
    scoreValue = getLabel("score", getControl("txtScore", table));
    bonusValue = getLabel("bonus", getControl("txtBonus", table));
    sumValue = getLabel("sum", getControl("txtSum", table));
    loadInfo();
    enableKeyBack();
    enableKeys();
    enableFog(true, kFogOpacity, [] {});
}

void GUIResult::localization() {
    // With no logic the result counts as not won, and the button offers to play again.
    const bool won = g_logic && g_logic->getResult() == WIN;
    if (engine::Button* next = getButton(kNextTag))
        next->setTitleText(won ? ScreenText::get("NEXT_LEVEL", "Next level")
                               : ScreenText::get("PLAY_AGAIN", "Play again"));
    engine::Node* table = getControl("imgResult", background);
    setText(getLabel("txtLevel", background), ScreenText::get("LEVEL_TITLE", "LEVEL"));
    setText(getLabel("txtScore", table), ScreenText::get("SCORE", "Score"));
    setText(getLabel("txtBonus", table), ScreenText::get("BONUS", "Time bonus"));
    setText(getLabel("txtSum", table), ScreenText::get("SUM", "Total"));
}

void GUIResult::addResultWord(bool won) {
    // loadInfo() sets resultAnimation just before it calls this; the word has nowhere to go
    // without it.
    if (!resultAnimation) return;
    const std::string word = won ? ScreenText::get("WIN", "You win!") : ScreenText::get("LOSE", "Time's up!");
    engine::Label* label = engine::Label::createWithTTF(word, "res/Font/Roboto-Bold.ttf", kWordSize);
    if (!label) return;
    label->enableOutline(engine::Color4B(91, 52, 22, 255), 3);
    label->setPosition(0, won ? kWinWordY : kLoseWordY);
    // Shown with the banner from the first frame, and moving as it moves.
    label->runAction(won ? popWithWinBanner() : dropWithLoseBanner(label));
    // As a child of the animation the word is placed from the animation's origin, not from the
    // panel's corner.
    resultAnimation->addChild(label);
    resultWord = label;
}

void GUIResult::enableKeys() {
    listenToKeys([this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        // handle() runs before event is tested, so a key still works when it comes without an
        // event.
        if (keys.handle(key) && event) event->stopPropagation();
    });
    // Enter alone plays on: the next level, or the same one again.
    keys.setEntries({{kNextTag, getButton(kNextTag)}, {kMenuTag, getButton(kMenuTag)}},
                    [this](int tag) { onButtonRelease(nullptr, tag); });
}

void GUIResult::loadInfo() {
    // Without the logic the labels keep what they already hold, and there is no animation or word.
    if (!g_logic) return;
    const bool won = g_logic->getResult() == WIN;
    engine::Node* place = nullptr;
    SpineAnimation* animation = nullptr;
    // After a win on level 3 getLevel() gives 4, so 4 - 1 = 3 is shown; after a loss the level is
    // shown as it stands.
    if (won) {
        // Both pictures end up hidden whatever the result. The one that fits still lends its
        // position and height to the animation below.
        hide(losePlace);
        // The win has already moved the logic on to the next level.
        setText(levelValue, g_logic->getLevel() - 1);
        hide(winPlace);
        place = winPlace;
        animation = SpineAnimation::createWithJsonFile("armature/thang/Thang.json", "armature/thang/Thang.atlas", 1.0f);
        if (animation) {
            animation->setSkin("default");
            // The 0.5 start delay has to match kAnimationDelay, from which the word's moves are
            // timed; a change to one alone would pull word and banner apart.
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
    // If one of the three is missing, the panel still shows its numbers, but without animation and
    // word.
    if (animation && place && background) {
        // A picture at y 300 and 200 high gives 300 - 100 + 40 = 240, which is 40 above its lower
        // edge when it is anchored at its centre.
        animation->setPosition(place->getPositionX(),
                               place->getPositionY() - place->getContentSize().height * 0.5f + 40);
        background->addChild(animation);
        resultAnimation = animation;
        addResultWord(won);
    }
    const int score = g_logic->getScoreOneGame();
    const int bonus = g_logic->getBonusOneGame();
    setText(scoreValue, score);
    setText(bonusValue, bonus);
    // Widened before the addition, because two ints such as 2,000,000,000 and 200,000,000 add up
    // to more than an int can hold.
    setText(sumValue, static_cast<long long>(score) + bonus);
}

void GUIResult::onButtonRelease(engine::Ref*, int tag) {
    // A second press while the panel closes would start or leave twice.
    if (closing || (tag != kMenuTag && tag != kNextTag)) return;
    // Set after the tag check, so a press with another tag does not use up the one answer, and
    // before anything is posted or hidden.
    closing = true;
    if (tag == kNextTag)
        MessagePost::afterFrames<ACTION_NEW_GAME>(0);
    else
        MessagePost::afterSeconds<ACTION_QUIT_GAME>(0.0f);
    hideGUI();
}

// Back means the menu here and passes the same check as a press.
void GUIResult::onBackKeyPress() { onButtonRelease(nullptr, kMenuTag); }

void GUIResult::customButton(engine::Button* button) {
    // The shift is relative to the title's present position, so it is meant to be applied once per
    // button.
    if (engine::Label* title = button->getTitleRenderer()) title->setPositionY(title->getPositionY() + 4);
}

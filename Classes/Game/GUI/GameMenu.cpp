/*
 * Builds the start menu over the game screen, moves its mode cards in and out and turns clicks on
 * its switches into messages. The switches never change their own titles: a click posts the wanted
 * value, and update, run every frame, writes the titles again from what the rules hold and decides
 * whether the switches show. The cards are buttons while they fly; once in, an animation takes
 * each one's place, and the next swoop turns this back before it moves anything.
 */
#include "Game/GUI/GameMenu.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "Animation/SpineAnimation.h"
#include "BaseMessage/HandlerMessage.h"
#include "Common/EffectMgr.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Engine/MessagePost.h"
#include "Engine/User/HowToPlayStore.h"
#include "Engine/User/LastModeStore.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/GUIHowToPlay.h"
#include "Game/GUI/GUITop.h"
#include "Game/GUI/ScreenWidgets.h"
#include "Game/GUI/StatisticsPanel.h"
#include "Game/Logic/BoardSize.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

namespace {
constexpr float kMenuSeconds = 0.5f;
constexpr int kModeLabelZOrder = 10;
constexpr float kModeLabelSize = 38;
constexpr float kButtonWidth = 140.0f;
constexpr float kWideButtonWidth = 270.0f;
constexpr float kSizeButtonWidth = 190.0f;
constexpr float kButtonHeight = 48.0f;
constexpr float kEdgeMargin = 14.0f;

// False without rules as well, so code behind this check may use g_logic freely.
bool idle() { return g_logic && g_logic->getGameState() == IDLE; }
}  // namespace

GameMenu* GameMenu::create(GUIGame* game, engine::Node* background) {
    auto* menu = new GameMenu();
    return engine::autoreleaseIfInitialised(menu, menu->init(game, background));
}

bool GameMenu::init(GUIGame* screen, engine::Node* screenBackground) {
    if (!engine::Node::init() || !screen) return false;
    game = screen;
    background = screenBackground;
    // The cards come before enableKeys, which hands their animations to the arrow keys; made
    // later, the keys would get null marks.
    makeCards(background);
    relaxedButton = makeSwitch(kButtonWidth, &GameMenu::toggleRelaxed);
    statisticsButton = makeSwitch(kButtonWidth, &GameMenu::toggleStatistics);
    dealsButton = makeSwitch(kWideButtonWidth, &GameMenu::toggleUnsolvableDeals);
    howToPlayButton = makeSwitch(kButtonWidth, &GameMenu::showHowToPlay);
    hintModeButton = makeSwitch(kWideButtonWidth, &GameMenu::toggleHintShowsPair);
    boardSizeButton = makeSwitch(kSizeButtonWidth, &GameMenu::nextBoardSize);
    placeSwitches();
    enableKeys();
    scheduleUpdate();
    // A first pass by hand gives the switches their titles and visibility before the first frame.
    update(0.0f);
    return true;
}

// -- The mode cards ------------------------------------------------------------------------

void GameMenu::makeCards(engine::Node* from) {
    classicButton = game->getButton(kClassicTag, from);
    levelButton = game->getButton(kLevelTag, from);
    topButton = game->getButton(kTopTag, from);
    // The home positions are read before any swoop moves the buttons, since every later flight
    // starts or ends there.
    if (classicButton) classicHomeX = classicButton->getPositionX();
    if (topButton) topHomeX = topButton->getPositionX();
    // The delays of 1, 2 and 3 start the idle loops one after another instead of in step.
    classicAnimation = makeModeAnimation("armature/Classic_bt/Classic.json", "armature/Classic_bt/Classic.atlas", 1);
    levelAnimation = makeModeAnimation("armature/Level_bt/Level.json", "armature/Level_bt/Level.atlas", 2);
    topAnimation = makeModeAnimation("armature/Top_bt/Top.json", "armature/Top_bt/Top.atlas", 3);
    const auto placeOn = [](SpineAnimation* animation, engine::Button* button, float dx, float dy) {
        if (!animation || !button) return;
        // The animation's origin goes to the button's bottom edge plus an offset: a classic button
        // at y 300 with height 100 puts it at 300 - 50 + 5 = 255.
        const engine::Vec2 at = button->getPosition();
        animation->setPosition(at.x + dx, at.y - button->getContentSize().height / 2 + dy);
    };
    placeOn(classicAnimation, classicButton, -25, 5);
    placeOn(levelAnimation, levelButton, -15, 10);
    placeOn(topAnimation, topButton, -15, 10);
    // The labels hang on both the buttons and the animations, so they are made once both exist.
    makeModeLabels();
}

SpineAnimation* GameMenu::makeModeAnimation(const std::string& json, const std::string& atlas, float startDelay) {
    SpineAnimation* animation = SpineAnimation::createWithJsonFile(json, atlas, 1.0f);
    if (!animation) return nullptr;
    animation->setSkin("default");
    animation->setMix("click", "idle", 0.0f);
    animation->addAnimation(0, "idle", true, startDelay, 0.0f);
    // Hidden until a swoop in has brought the button home.
    animation->setVisible(false);
    if (background) background->addChild(animation);
    return animation;
}

void GameMenu::makeModeLabels() {
    // The mode pictures carry no words: the player's language is written over them, on the
    // button while it flies in and on the animation that stands in for it afterwards.
    const struct {
        engine::Button* button;
        SpineAnimation* animation;
        // These undo the offsets given to placeOn, so the word stays put when the animation
        // replaces the button: for classic -25 + 25 = 0 across and 5 + 49 = 54 up, for the others
        // -15 + 15 and 10 + 44, matching the button label's middle and height of 54.
        float animationX, animationY;
    } modes[] = {{classicButton, classicAnimation, 25, 49},
                 {levelButton, levelAnimation, 15, 44},
                 {topButton, topAnimation, 15, 44}};
    // Each mode adds its button's label and then its animation's; localize relies on that order.
    // The texts stay empty until localize writes them.
    for (const auto& mode : modes) {
        if (mode.button) {
            if (engine::Label* label = ScreenWidgets::outlinedLabel("", kModeLabelSize)) {
                label->setPosition(mode.button->getContentSize().width / 2, 54);
                mode.button->addChild(label, kModeLabelZOrder);
                modeLabels.push_back(label);
            }
        }
        if (mode.animation) {
            if (engine::Label* label = ScreenWidgets::outlinedLabel("", kModeLabelSize)) {
                label->setPosition(mode.animationX, mode.animationY);
                mode.animation->addChild(label, kModeLabelZOrder);
                modeLabels.push_back(label);
            }
        }
    }
}

void GameMenu::localize() {
    const char* const keys[][2] = {{"CLASSIC", "Classic"}, {"LEVEL_MODE", "Levels"}, {"TOP", "Top"}};
    for (size_t i = 0; i < modeLabels.size(); ++i) {
        // Two labels in a row share a mode: 0 and 1 are classic, 2 and 3 levels, 4 and 5 top. The
        // cap at 2 keeps the index inside the table.
        const auto& key = keys[std::min<size_t>(i / 2, 2)];
        modeLabels[i]->setString(ScreenText::get(key[0], key[1]));
    }
}

void GameMenu::enableKeys() {
    std::vector<KeyboardMenu::Entry> entries;
    const std::pair<int, engine::Node*> modes[] = {
        {kClassicTag, classicAnimation}, {kLevelTag, levelAnimation}, {kTopTag, topAnimation}};
    for (const auto& [tag, mark] : modes) entries.push_back({tag, mark});
    // A key choice takes the same path as a click but passes no button, so the screen's handler
    // must go by the tag alone.
    menuKeys.setEntries(entries, [this](int tag) { game->onButtonRelease(nullptr, tag); });
}

bool GameMenu::onKey(engine::EventKeyboard::KeyCode key) { return menuKeys.handle(key); }

void GameMenu::clearFocus() { menuKeys.clearFocus(); }

void GameMenu::startMode(int mode) {
    // The mode is saved before the message that makes its game is posted.
    LastModeStore::save(mode);
    MessagePost::afterFrames<ACTION_INIT_LOGIC>(0, mode);
}

void GameMenu::showTop() {
    if (GUITop* top = GUITop::create(GUITop::kLayerId, GUITop::kScreenFile))
        game->addChild(top, LayerMgr::kPanelZOrder);
}

bool GameMenu::isTopShown() const {
    // Looks among the screen's children instead of keeping a pointer, so nothing here can go stale
    // when the list closes.
    for (engine::Node* child : game->getChildren())
        if (dynamic_cast<GUITop*>(child)) return true;
    return false;
}

void GameMenu::swoop(bool in) {
    // The last swoop in left the buttons transparent under their animations. Both directions first
    // undo that, or the cards would fly out unseen.
    for (SpineAnimation* animation : {classicAnimation, levelAnimation, topAnimation})
        if (animation) animation->setVisible(false);
    for (engine::Button* button : {classicButton, levelButton, topButton})
        if (button) button->setOpacity(255);
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    // Classic leaves to the left and top to the right, each a full button width past the edge:
    // with a visible width of 960 and a button of 200, top goes to 1160.
    if (classicButton)
        swoopSideways(classicButton, classicHomeX, -classicButton->getContentSize().width, classicAnimation, in);
    if (topButton)
        swoopSideways(topButton, topHomeX, visibleWidth + topButton->getContentSize().width, topAnimation, in);
    if (levelButton) swoopLevelButton(in);
}

void GameMenu::swoopSideways(engine::Button* button, float homeX, float awayX, SpineAnimation* animation, bool in) {
    // The start is set outright, so the flight does not depend on where the button was: in runs
    // from awayX to homeX, out the other way.
    button->setPositionX(in ? awayX : homeX);
    auto* move = engine::MoveTo::create(kMenuSeconds, engine::Vec2(in ? homeX : awayX, button->getPositionY()));
    // Once in, the button's animation stands in for its picture.
    engine::CallFunc* done = nullptr;
    // Only the way in needs a last step; on the way out the button simply stays beyond the edge,
    // still opaque.
    if (in) {
        done = engine::CallFunc::create([button, animation] {
            if (animation) animation->setVisible(true);
            button->setOpacity(0);
        });
    }
    button->runAction(EffectMgr::createSwoop(move, in, done));
}

void GameMenu::swoopLevelButton(bool in) {
    engine::Button* button = levelButton;
    SpineAnimation* animation = levelAnimation;
    // The last swoop out hid the button, so it must be shown again before it can grow.
    if (in) button->setVisible(true);
    button->setScale(in ? 0.0f : 1.0f);
    // The end state is set outright, upright and at a scale of exactly 1 or 0, whatever the
    // movement left behind.
    auto* done = engine::CallFunc::create([button, animation, in] {
        button->setRotation(0);
        button->setScale(in ? 1.0f : 0.0f);
        if (!in) {
            button->setVisible(false);
            return;
        }
        if (animation) animation->setVisible(true);
        button->setOpacity(0);
    });
    button->runAction(EffectMgr::createSwoop(engine::ScaleTo::create(kMenuSeconds, in ? 1.0f : 0.0f), in, done));
}

// -- The switches ---------------------------------------------------------------------------

engine::Button* GameMenu::makeSwitch(float width, void (GameMenu::*onClick)()) {
    engine::Button* button = ScreenWidgets::textButton(width);
    if (!button) return nullptr;
    // The button is a child of this menu, which the listener calls back through the given method.
    button->addClickEventListener([this, onClick](engine::Ref*) { (this->*onClick)(); });
    addChild(button);
    return button;
}

// The bottom corners of the screen; the play controls' shuffle stands in the left one only
// during a game.
void GameMenu::placeSwitches() {
    const engine::Size size = game->getContentSize();
    // Positions are the buttons' centres, hence the half sizes: y is 14 + 24 = 38.
    const float y = kEdgeMargin + kButtonHeight / 2;
    if (howToPlayButton) howToPlayButton->setPosition(kEdgeMargin + kButtonWidth / 2, y);
    // Each centre counts the margins and full widths before it: how to play stands at 14 + 70 =
    // 84, the hint switch at 28 + 140 + 135 = 303, the board size at 42 + 140 + 270 + 95 = 547,
    // ending at 642.
    if (hintModeButton) hintModeButton->setPosition(2 * kEdgeMargin + kButtonWidth + kWideButtonWidth / 2, y);
    if (boardSizeButton)
        boardSizeButton->setPosition(3 * kEdgeMargin + kButtonWidth + kWideButtonWidth + kSizeButtonWidth / 2, y);
    // The right-hand row is counted back from the edge: relaxed at width - 84, statistics at width
    // - 238, deals at width - 457, its left side at width - 592. A wider button must leave room
    // between the two rows.
    const float right = size.width - kEdgeMargin - kButtonWidth / 2;
    if (relaxedButton) relaxedButton->setPosition(right, y);
    if (statisticsButton) statisticsButton->setPosition(right - kButtonWidth - kEdgeMargin, y);
    const float statisticsLeft = right - kButtonWidth - kEdgeMargin - kButtonWidth / 2;
    if (dealsButton) dealsButton->setPosition(statisticsLeft - kEdgeMargin - kWideButtonWidth / 2, y);
}

// Small, medium, large and small again; for the classic games to come.
void GameMenu::nextBoardSize() {
    // The remainder wraps the last size to the first: large is 2, and (2 + 1) % 3 gives 0, small.
    if (idle())
        MessagePost::afterFrames<ACTION_SET_BOARD_SIZE>(0, (g_logic->getBoardSizeSetting() + 1) % BoardSize::kCount);
}

void GameMenu::toggleHintShowsPair() {
    // The message names the value wanted, not a flip, so a second click before the first is
    // handled asks for the same thing.
    if (idle()) MessagePost::afterFrames<ACTION_SET_HINT_SHOWS_PAIR>(0, g_logic->hintShowsPair() ? 0 : 1);
}

void GameMenu::toggleRelaxed() {
    if (idle()) MessagePost::afterFrames<ACTION_SET_RELAXED>(0, g_logic->isRelaxedSetting() ? 0 : 1);
}

void GameMenu::showHowToPlay() {
    // The click is checked again here, as the switches' visibility is only brought up to date once
    // a frame.
    if (idle() && !game->isCovered()) GUIHowToPlay::showOver(game, {});
}

// Only notes that the page is due; it opens when showHowToPlayOnDeal is called, which uses the
// note up.
void GameMenu::noteGameStarting() { howToPlayOnDeal = !HowToPlayStore::isSeen(); }

// The first game a player starts waits, paused, under the how-to-play page.
void GameMenu::showHowToPlayOnDeal() {
    if (!howToPlayOnDeal) return;
    howToPlayOnDeal = false;
    // Marked as seen when the page opens, not when it closes, so leaving the game under it does
    // not bring it back.
    HowToPlayStore::markSeen();
    // The resume in the page's callback is this pause's counterpart; without it the game would
    // stay paused.
    MessagePost::afterSeconds<ACTION_PAUSE>(0.0f);
    GUIHowToPlay::showOver(game, [] { MessagePost::afterSeconds<ACTION_RESUME>(0.0f); });
}

void GameMenu::toggleUnsolvableDeals() {
    // The message says whether unsolvable deals are allowed, the reverse of the getter: with
    // solvable deals only, 1 is sent to allow the others.
    if (idle()) MessagePost::afterFrames<ACTION_SET_UNSOLVABLE_DEALS>(0, g_logic->hasSolvableDeals() ? 1 : 0);
}

// The panel covers the button that opened it; its own close button, the back key or a new game
// close it.
void GameMenu::toggleStatistics() {
    // A set pointer means the panel is open. The callback given to the panel clears it, so closing
    // by any route lets the next click open a new one.
    if (statisticsPanel) {
        closeStatistics();
        return;
    }
    // It opens on its first tab, the classic mode.
    statisticsPanel = StatisticsPanel::create(0, [this] { statisticsPanel = nullptr; });
    if (!statisticsPanel) return;
    const engine::Size size = game->getContentSize();
    statisticsPanel->setPosition(size.width / 2, size.height / 2);
    addChild(statisticsPanel);
}

void GameMenu::closeStatistics() {
    // update calls this on every frame off the menu, so having no panel must be fine.
    if (statisticsPanel) statisticsPanel->close();
}

// The titles follow the player's language and the settings.
void GameMenu::refreshTitles() {
    // Written every frame, so a change of language or setting shows without anyone telling the
    // menu.
    ScreenWidgets::setTitle(statisticsButton, "STATS_TITLE", "Statistics");
    ScreenWidgets::setTitle(howToPlayButton, "HOW_TO_PLAY_BUTTON", "How to play");
    const char* const sizeTitles[BoardSize::kCount][2] = {
        {"BOARD_SMALL", "Board: small"}, {"BOARD_MEDIUM", "Board: medium"}, {"BOARD_LARGE", "Board: large"}};
    // The size picks a row of the table unchecked and must stay below BoardSize::kCount. Before
    // the rules exist the title reads medium, and the on/off switches read off.
    const int size = g_logic ? g_logic->getBoardSizeSetting() : BoardSize::kMedium;
    ScreenWidgets::setTitle(boardSizeButton, sizeTitles[size][0], sizeTitles[size][1]);
    if (g_logic && g_logic->hintShowsPair())
        ScreenWidgets::setTitle(hintModeButton, "HINT_SHOWS_ON", "Hint shows the pair: on");
    else
        ScreenWidgets::setTitle(hintModeButton, "HINT_SHOWS_OFF", "Hint shows the pair: off");
    if (g_logic && g_logic->hasSolvableDeals())
        ScreenWidgets::setTitle(dealsButton, "SOLVABLE_ONLY_ON", "Solvable deals only: on");
    else
        ScreenWidgets::setTitle(dealsButton, "SOLVABLE_ONLY_OFF", "Solvable deals only: off");
    if (g_logic && g_logic->isRelaxedSetting())
        ScreenWidgets::setTitle(relaxedButton, "RELAXED_ON", "Relaxed: on");
    else
        ScreenWidgets::setTitle(relaxedButton, "RELAXED_OFF", "Relaxed: off");
}

void GameMenu::update(float) {
    refreshTitles();
    // The menu's switches stand on the menu itself, not under a panel, on the board of a game
    // just ended or under its result.
    const bool onMenu = idle() && !game->isCovered() && game->getPieces().empty();
    // The switches are hidden, not removed, so their places hold for the next time the menu shows.
    if (relaxedButton) relaxedButton->setVisible(onMenu);
    if (statisticsButton) statisticsButton->setVisible(onMenu);
    if (howToPlayButton) howToPlayButton->setVisible(onMenu);
    if (hintModeButton) hintModeButton->setVisible(onMenu);
    if (boardSizeButton) boardSizeButton->setVisible(onMenu);
    if (dealsButton) dealsButton->setVisible(onMenu);
    // The panel belongs to the menu and goes with it, for instance when a game starts.
    if (!onMenu) closeStatistics();
}

/*
 * Plays the game by sending touches through the event dispatcher, driven by a step on every frame.
 * A step either counts down the touch being held or waits out the pause between taps, and then
 * lets act decide on one action. Act looks for what lies on top first: adverts and screen fades
 * are waited out, panels are answered, and only then is a move made or a mode picked. A pair takes
 * two turns, with m_pendingCell carrying the partner from the first to the second. The object must
 * be destroyed while the scheduler can still be reached, since the scheduled call holds a pointer
 * to it.
 */
#include "Game/Autoplay/Autoplay.h"

#include "BaseMessage/HandlerMessage.h"
#include "Engine/GUI/GUIDialog.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/GUIHowToPlay.h"
#include "Game/GUI/GUIPause.h"
#include "Game/GUI/GUIResult.h"
#include "Game/GUI/Piece.h"
#include "Game/Logic/GameLogic.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "plugins/ads/AdMob.h"
#include "plugins/ads/Ads.h"

namespace {
constexpr const char* kScheduleKey = "autoplay";
constexpr int kResultMenuTag = 1;
constexpr int kResultNextTag = 2;
constexpr int kResumeTag = 1;

template <typename Panel>
Panel* childOfType(engine::Node* parent) {
    if (!parent) return nullptr;
    // Searched from the back, so of several panels of the same type the last in the child list is
    // answered.
    const auto& children = parent->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (auto* panel = dynamic_cast<Panel*>(*it)) return panel;
    return nullptr;
}
}  // namespace

Autoplay::Autoplay(std::uint64_t seed) : m_random(seed) {}

Autoplay::~Autoplay() {
    // Asks for an existing director only, so that destruction does not create a new one.
    if (engine::Director* director = engine::Director::getInstanceIfCreated())
        director->getScheduler()->unscheduleAllForTarget(this);
}

void Autoplay::start() {
    ENGINE_LOG("autoplay: a built-in player taps the pairs");
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { step(dt); }, this, 0.0f, false,
                                                              kScheduleKey);
}

void Autoplay::step(float dt) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Counts a held touch down. After a tap sets it to 3, the steps see 3, 2, 1 and 0, so the
    // touch ends on the fourth step and the counter rests at -1. No other action starts meanwhile.
    if (m_holdFrames >= 0) {
        if (m_holdFrames-- == 0) dispatcher->dispatchTouchEnded(kTouchId, m_holdAt);
        return;
    }
    // The pause is 0.4 to 0.6 seconds (0.8 to 1.2 times 0.5) and stands still while a touch is
    // held. It is drawn anew before act, so a turn that finds nothing to do also costs one pause.
    m_wait -= dt;
    if (m_wait > 0) return;
    // A person's rhythm: about two taps a second, never quite even.
    m_wait = std::uniform_real_distribution<float>(0.8f, 1.2f)(m_random) * kTapInterval;
    act();
}

void Autoplay::tap(const engine::Vec2& worldPoint) {
    ++m_stats.taps;
    // The point is kept because the touch has to end where it began.
    m_holdAt = worldPoint;
    m_holdFrames = kHoldFrames;
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(kTouchId, worldPoint);
}

void Autoplay::tapWidget(engine::Widget* widget) {
    if (!widget || !widget->getParent()) return;
    // A widget's position is given in its parent's space, so the parent does the conversion.
    tap(widget->getParent()->convertToWorldSpace(widget->getPosition()));
}

// Ancestors count too: a button at rest on a panel that is still moving is not settled.
bool Autoplay::settled(engine::Node* node) const {
    // Nothing is tapped while it still pops in or flies into place.
    for (engine::Node* at = node; at; at = at->getParent())
        if (at->getNumberOfRunningActions() > 0) return false;
    return true;
}

bool Autoplay::advertShowing() {
    auto& adMob = plugins::AdMob::getInstance();
    return adMob.isShowing(plugins::AdMob::kFullscreen) || adMob.isShowing(plugins::AdMob::kVideo) ||
           plugins::Ads::getInstance().isPlaying();
}

bool Autoplay::boardShown(GUIGame* game) {
    for (Piece* piece : game->getPieces())
        if (piece->getPieceId() >= 1 && piece->isVisible()) return true;
    return false;
}

// Reads the index in the piece list as the cell id; an id outside it, such as -1 for no pending
// cell, gives nullptr.
Piece* Autoplay::viewOf(GUIGame* game, int cellId) const {
    const auto& pieces = game->getPieces();
    return cellId >= 0 && cellId < static_cast<int>(pieces.size()) ? pieces[static_cast<size_t>(cellId)] : nullptr;
}

void Autoplay::act() {
    // The cards close by themselves after a few seconds; the player waits for them.
    if (advertShowing()) return;
    engine::Director* director = engine::Director::getInstance();
    if (dynamic_cast<engine::TransitionFade*>(director->getRunningScene())) return;
    GUIGame* game = g_layerMgr ? dynamic_cast<GUIGame*>(g_layerMgr->getMainLayer()) : nullptr;
    if (!game || !game->isRunning()) return;
    if (handleOverlays(game)) return;
    // With no board in sight a mode is picked only if no game was started; otherwise the pieces of
    // the new game are still to come.
    if (boardShown(game))
        playMove(game);
    else if (!m_inGame)
        pickMode(game);
}

// Returns true whenever a panel is up, even if it is still moving and nothing was tapped, so that
// the board beneath gets no touch.
bool Autoplay::handleOverlays(GUIGame* game) {
    if (GUIDialog* dialog = childOfType<GUIDialog>(LayerMgr::dialogParent())) {
        if (settled(dialog->getScreenRoot())) tapWidget(dialog->getOkButton());
        return true;
    }
    if (GUIResult* result = childOfType<GUIResult>(game)) {
        if (!settled(result->getScreenRoot())) return true;
        ++m_stats.results;
        m_inGame = false;
        m_pendingCell = -1;
        // With two games per mode and m_nextMode starting at 1, the order is two level games, two
        // classic ones, and so on. The last game of a pair goes back to the menu, where pickMode
        // starts the other mode.
        if (++m_gamesInMode >= kGamesPerMode) {
            m_gamesInMode = 0;
            m_nextMode = 1 - m_nextMode;
            tapWidget(result->getButton(kResultMenuTag));
        } else {
            ++m_stats.gamesStarted;
            // The next game is counted here, under the current mode, because it starts from this
            // panel and does not pass through pickMode.
            ++(g_logic->getGameMode() == 0 ? m_stats.classicGames : m_stats.levelGames);
            m_inGame = true;
            tapWidget(result->getButton(kResultNextTag));
        }
        return true;
    }
    // The player reads how to play and closes the page.
    if (GUIHowToPlay* page = childOfType<GUIHowToPlay>(game)) {
        if (settled(page->getScreenRoot()) && !page->isClosing()) tapWidget(page->getButton(GUIHowToPlay::kCloseTag));
        return true;
    }
    if (GUIPause* pause = childOfType<GUIPause>(game)) {
        if (settled(pause->getScreenRoot())) tapWidget(pause->getButton(kResumeTag));
        return true;
    }
    return false;
}

void Autoplay::pickMode(GUIGame* game) {
    engine::Button* button = m_nextMode == 0 ? game->getClassicButton() : game->getLevelButton();
    if (!button || !settled(button)) return;
    ++m_stats.gamesStarted;
    ++(m_nextMode == 0 ? m_stats.classicGames : m_stats.levelGames);
    m_inGame = true;
    // A partner remembered from an earlier board means nothing on the new one.
    m_pendingCell = -1;
    tapWidget(button);
}

void Autoplay::playMove(GUIGame* game) {
    // A match, a hint or a redraw is still on its way: the screen drops touches meanwhile.
    if (g_handlerMsg && g_handlerMsg->getCurMsgId() != -1) return;
    std::vector<Piece*> chosen;
    for (Piece* piece : game->getPieces()) {
        if (!piece->isSelected() || !piece->isVisible() || piece->getPieceId() < 1) continue;
        // A chosen piece that still moves postpones the whole turn.
        if (!settled(piece)) return;
        chosen.push_back(piece);
    }
    if (chosen.size() == 1) {
        Piece* partner = viewOf(game, m_pendingCell);
        // Forgotten before the tap: if the partner's tap does not complete the pair, the next turn
        // lets the chosen piece go instead of trying the same cell again.
        m_pendingCell = -1;
        // Without the partner in view, tapping the chosen piece again lets it go.
        Piece* target = partner && partner->getPieceId() >= 1 && !partner->isSelected() ? partner : chosen.front();
        if (target == partner) ++m_stats.pairsTapped;
        tap(game->convertToWorldSpace(target->getPosition()));
        return;
    }
    // Two or more chosen pieces are left for the game to settle.
    if (!chosen.empty()) return;

    engine::Button* hint = game->getHintButton();
    // Counts turns that begin a pair, so the tenth asks for the first hint and later ones follow
    // after 8 to 15. While the button cannot be used the count stays at or below zero, and the
    // hint is asked for at the first chance.
    if (--m_pairsUntilHint <= 0 && hint && !game->getLockHintLabel()) {
        m_pairsUntilHint = std::uniform_int_distribution<int>(8, 15)(m_random);
        ++m_stats.hints;
        tapWidget(hint);
        return;
    }
    // The ends of the path are the two matching cells; fewer than two cells means there is no pair
    // to tap.
    const std::vector<int> path = g_logic->hint();
    if (path.size() < 2) return;
    Piece* first = viewOf(game, path.front());
    if (!first || !settled(first)) return;
    m_pendingCell = path.back();
    tap(game->convertToWorldSpace(first->getPosition()));
}

/*
 * Runs the real game inside a test, with silent audio and fixed random seeds, and operates it
 * through touches and keys. launch and shutDown bracket one run of the app, and drawScene moves it
 * on frame by frame. Input goes through the Director's event dispatcher; helpers that start
 * something longer then wait with runUntil for the logic, the views or the message queue to reach
 * the expected state. A fatal assertion in a helper returns from that helper only, so a caller
 * that depends on it has to check for the failure itself.
 */
#include "GameScreenFixture.h"

#include <cstdlib>

#include "BaseMessage/HandlerMessage.h"
#include "Common/Toast.h"
#include "Engine/Adverts/AdBreak.h"
#include "Engine/AppEntry.h"
#include "Engine/GUI/GUIDialog.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/User/HowToPlayStore.h"
#include "Game/Logic/ScoreTable.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/Piece.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/GameState.h"
#include "Game/Logic/RandomSource.h"
#include "Resources/EncryptManager.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "plugins/ads/AdMob.h"
#include "plugins/ads/AdScreenPresenter.h"
#include "plugins/ads/Ads.h"
#include "plugins/playgames/PlayGames.h"
#include "plugins/push/Push.h"

namespace {
constexpr int kTouchId = 3;
// One constant seeds both RandomSource and srand48, so every launch begins from the same random
// state.
constexpr std::uint64_t kSeed = 20261223;

void resetPlugins() {
    plugins::AdMob::getInstance().reset();
    plugins::AdMob::getInstance().setAdsEnabled(true);
    plugins::AdMob::getInstance().setPresenter(nullptr);
    plugins::Ads::getInstance().reset();
    plugins::Ads::getInstance().setPresenter(nullptr);
    plugins::Push::getInstance().reset();
    plugins::PlayGames::getInstance().reset();
    plugins::PlayGames::getInstance().setClock(nullptr);
}
}  // namespace

void GameScreenFixture::SetUp() {
    // The log stays quiet unless the environment variable exists; its value does not matter, so
    // even 0 turns the log on.
    engine::Log::setEnabled(std::getenv("QUORVEL_TEST_LOG") != nullptr);
    launch();
}

void GameScreenFixture::TearDown() {
    shutDown();
    engine::Log::setEnabled(true);
}

// Every singleton is put into a known state before AppEntry is created, because the app picks up
// paths, audio, plugins and seeds as it starts. The writable path is the same for each launch of
// one test, so data saved before a relaunch is found again.
void GameScreenFixture::launch() {
    engine::Director::destroyInstance();
    engine::FileUtils::setDelegate(nullptr);
    engine::FileUtils::getInstance()->setResourceRoot(QUORVEL_BINARY_DIR "/assets");
    engine::FileUtils::getInstance()->setSearchPaths({"/"});
    engine::FileUtils::getInstance()->setWritablePath(writable.path().string());
    engine::UserDefault::destroyInstance();
    auto silent = std::make_unique<engine::SilentAudioEngine>();
    // The audio engine takes ownership on the next line; this plain pointer is kept only to read
    // the recorded calls.
    audio = silent.get();
    engine::AudioEngine::setInstance(std::move(silent));
    resetPlugins();
    // This has to follow resetPlugins, which turns AdMob's ads on whatever the test asked for.
    plugins::AdMob::getInstance().setAdsEnabled(adsOn);
    plugins::Ads::getInstance().setAdsEnabled(adsOn);
    RandomSource::getInstance().seed(kSeed);
    srand48(static_cast<long>(kSeed));
    // The how-to-play page would open over the first game; tests that want it clear the flag.
    if (howToPlaySeen) HowToPlayStore::markSeen();
    // So would the question of the player's name after the first result in the score table.
    if (playerNamed) {
        ScoreTable scores;
        scores.load();
        // A name already stored by an earlier launch of the same test is kept.
        if (!scores.hasPlayerName()) scores.setPlayerName(kPlayerName, false);
    }

    app = std::make_unique<AppEntry>();
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    adScreen = std::make_unique<plugins::AdScreenPresenter>();
    plugins::AdMob::getInstance().setPresenter(adScreen.get());
    plugins::Ads::getInstance().setPresenter(adScreen.get());
    g_layerMgr->showGame();
    // During the fade the running scene is the transition itself, so the game layer may exist
    // before it can be used. All three conditions together mean the fade is over.
    ASSERT_TRUE(runUntil([this] {
        auto* scene = engine::Director::getInstance()->getRunningScene();
        return game() && !dynamic_cast<engine::TransitionFade*>(scene) && game()->isRunning();
    }));
    // The menu flies in and the first banner request is answered.
    seconds(1.0f);
    clearSounds();
}

// The plugins outlive the fixture's objects and hold a plain pointer to the presenter, so both are
// detached before adScreen is destroyed. The engine is released before the app, and audio is
// cleared last because it was only borrowed.
void GameScreenFixture::shutDown() {
    plugins::AdMob::getInstance().setPresenter(nullptr);
    plugins::Ads::getInstance().setPresenter(nullptr);
    adScreen.reset();
    GameEngine::release();
    app.reset();
    resetPlugins();
    engine::UserDefault::destroyInstance();
    engine::Director::destroyInstance();
    engine::FileUtils::setDelegate(nullptr);
    audio = nullptr;
}

void GameScreenFixture::frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->drawScene();
}

// Counts 60 frames to a second and rounds to the nearest frame: 0.3 gives 18.5, cut to 18 frames.
void GameScreenFixture::seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

void GameScreenFixture::touchDown(const engine::Vec2& world) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(kTouchId, world);
}

void GameScreenFixture::touchUp(const engine::Vec2& world) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(kTouchId, world);
}

// Two frames pass while the finger is down, but none after it lifts, so the caller has to run
// frames before looking at the result.
void GameScreenFixture::tap(const engine::Vec2& world) {
    touchDown(world);
    frames(2);
    touchUp(world);
}

void GameScreenFixture::tapWidget(engine::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(widget->getParent(), nullptr);
    // A widget's position is given in its parent's space, so the parent does the conversion; this
    // is also why a widget without a parent is refused.
    tap(widget->getParent()->convertToWorldSpace(widget->getPosition()));
}

void GameScreenFixture::tapCell(int cellId) { tap(worldOf(cellId)); }

// Unlike key, this runs no frame afterwards.
void GameScreenFixture::backKey() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    dispatcher->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
}

// The back key brings up a dialog and Enter confirms it. The 18 frames in between give the dialog
// time before the key reaches it.
void GameScreenFixture::leaveGame() {
    backKey();
    ASSERT_TRUE(runUntil([this] { return topDialog() != nullptr; }, 1.0f));
    seconds(0.3f);
    key(engine::EventKeyboard::KeyCode::KEY_ENTER);
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == IDLE; }, 2.0f));
}

void GameScreenFixture::key(engine::EventKeyboard::KeyCode code) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKey(code, true);
    dispatcher->dispatchKey(code, false);
    frames(1);
}

// The language is saved before the shutdown, so that the next launch reads it from storage.
void GameScreenFixture::relaunchInLanguage(int languageGame) {
    g_userInfo->languageGame = languageGame;
    g_userInfo->saveUserData();
    shutDown();
    launch();
}

void GameScreenFixture::relaunchWithAds(bool on) {
    shutDown();
    // launch reads this flag, so it is set first; it also holds for later launches in the same
    // test.
    adsOn = on;
    launch();
}

GUIGame* GameScreenFixture::game() const {
    // Gives null before the layer manager exists and while the main layer is something other than
    // the game screen, which lets launch poll it.
    return g_layerMgr ? dynamic_cast<GUIGame*>(g_layerMgr->getMainLayer()) : nullptr;
}

const engine::Node* GameScreenFixture::gameScreen() const { return game(); }

std::string storedData() { return engine::UserDefault::getInstance()->getStringForKey(UserInfo::kStorageKey); }

// Converts two opposite corners, so scaling by any parent is included. The result is the node's
// box only while the node is not rotated.
engine::Rect screenBox(const engine::Node* node) {
    const engine::Vec2 low = node->convertToWorldSpace({0, 0});
    const engine::Vec2 high = node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// An empty string stands for no scene, no toast or a toast without a label; otherwise the first
// label's text is returned.
std::string toastText() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* toast = scene ? scene->getChildByTag(Toast::kTag) : nullptr;
    if (!toast) return "";
    for (engine::Node* child : toast->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
    return "";
}

void GameScreenFixture::startMode(int mode) {
    tapWidget(mode == 0 ? game()->getClassicButton() : game()->getLevelButton());
    ASSERT_TRUE(runUntil([] { return g_logic->getGameState() == PLAYING; }));
    // PLAYING comes before the screen is ready. Input is held back until the pieces exist, none is
    // moving and the queue is empty, which getCurMsgId reports as -1.
    ASSERT_TRUE(runUntil([this] {
        for (Piece* piece : game()->getPieces())
            if (piece->getNumberOfRunningActions() > 0) return false;
        return !game()->getPieces().empty() && g_handlerMsg->getCurMsgId() == -1;
    }));
    clearSounds();
}

// Null covers an id outside the board, a hidden piece and a cell without a picture, so playPair
// can use it to see that a piece has gone.
Piece* GameScreenFixture::view(int cellId) const {
    const auto& pieces = game()->getPieces();
    if (cellId < 0 || cellId >= static_cast<int>(pieces.size())) return nullptr;
    Piece* piece = pieces[static_cast<size_t>(cellId)];
    return piece->isVisible() && piece->getPieceId() >= 1 ? piece : nullptr;
}

std::vector<int> GameScreenFixture::selectedCells() const {
    std::vector<int> cells;
    for (Piece* piece : game()->getPieces())
        if (piece->isVisible() && piece->getPieceId() >= 1 && piece->isSelected()) cells.push_back(piece->getCellId());
    return cells;
}

// The two ends of the hint's path are the pair: a path of 12, 13, 23 gives 12 and 23. Without a
// path the test is marked as failed and both ids are -1.
std::pair<int, int> GameScreenFixture::matchablePair() const {
    const std::vector<int> path = g_logic->hint();
    EXPECT_GE(path.size(), 2u);
    return path.size() >= 2 ? std::make_pair(path.front(), path.back()) : std::make_pair(-1, -1);
}

// Picks the first two cells with different pictures, skipping values below 1, which are border or
// empty cells.
std::pair<int, int> GameScreenFixture::unmatchablePair() const {
    const auto& board = *g_logic->getBoard();
    for (size_t a = 0; a < board.size(); ++a)
        for (size_t b = a + 1; b < board.size(); ++b)
            if (board[a] >= 1 && board[b] >= 1 && board[a] != board[b])
                return {static_cast<int>(a), static_cast<int>(b)};
    ADD_FAILURE() << "no two different pictures on the board";
    return {-1, -1};
}

// Row 1, column 1 in row-by-row numbering, just inside the border: with 10 columns that is cell
// 11.
int GameScreenFixture::corridorCell() const { return g_logic->getBoardSize()[1] + 1; }

engine::Vec2 GameScreenFixture::worldOf(int cellId) const {
    return game()->convertToWorldSpace(game()->cellPosition(cellId));
}

// Searches from the last child backwards, so the dialog added on top of others is found first.
engine::Node* GameScreenFixture::topDialog() const {
    engine::Node* parent = LayerMgr::dialogParent();
    if (!parent) return nullptr;
    const auto& children = parent->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (dynamic_cast<GUIDialog*>(*it)) return *it;
    return nullptr;
}

// Lists effects in the order they were played since the last clearSounds, which launch, startMode
// and replaceBoard also call.
std::vector<std::string> GameScreenFixture::effectsPlayed() const {
    std::vector<std::string> files;
    for (const engine::AudioCall& call : audio->calls())
        if (call.operation == "playEffect") files.push_back(call.file);
    return files;
}

void GameScreenFixture::clearSounds() { audio->clearCalls(); }

bool GameScreenFixture::musicPlaying() const { return audio->isBackgroundMusicPlaying(); }

void GameScreenFixture::playPair() {
    const auto [a, b] = matchablePair();
    tapCell(a);
    // The second tap waits until the first choice shows. The copy a = a is needed because C++17
    // lambdas cannot capture a structured binding by name.
    ASSERT_TRUE(runUntil([this, a = a] { return selectedCells() == std::vector<int>{a}; }, 1.0f));
    tapCell(b);
    // The last pair of a board brings the full-screen ad, under which the game stands still.
    ASSERT_TRUE(runUntil([this, a = a] { return !view(a) && g_handlerMsg->getCurMsgId() == -1; }, 8.0f));
}

// Builds a board with a border of -1 and a ring of empty cells inside it. innerRows may be at most
// rows - 4 by cols - 4, or it would run over that ring.
void GameScreenFixture::replaceBoard(int rows, int cols, const std::vector<std::vector<int>>& innerRows) {
    std::vector<int> cells(static_cast<size_t>(rows * cols), 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (r == 0 || c == 0 || r == rows - 1 || c == cols - 1) cells[static_cast<size_t>(r * cols + c)] = -1;
    for (size_t r = 0; r < innerRows.size(); ++r)
        for (size_t c = 0; c < innerRows[r].size(); ++c)
            cells[(r + 2) * static_cast<size_t>(cols) + c + 2] = innerRows[r][c];
    g_logic->restoreBoard(rows, cols, cells);
    // The logic gets its cells first, since the screen builds its views from them.
    game()->newGame();
    ASSERT_TRUE(runUntil([this] {
        for (Piece* piece : game()->getPieces())
            if (piece->getNumberOfRunningActions() > 0) return false;
        return true;
    }));
    clearSounds();
}

void GameScreenFixture::waitForAdverts() {
    // The game comes back from under the ad once the ad's closing has been reported.
    ASSERT_TRUE(runUntil([] {
        // Both ad formats have to be gone and the AdBreak over before the test goes on.
        auto& ads = plugins::AdMob::getInstance();
        return !ads.isShowing(plugins::AdMob::kFullscreen) && !ads.isShowing(plugins::AdMob::kVideo) &&
               !AdBreak::isOn();
    }));
}

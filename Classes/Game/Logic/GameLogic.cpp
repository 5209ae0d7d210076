#include "Game/Logic/GameLogic.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "Engine/MessageHandlers.h"
#include "Engine/MessageIds.h"
#include "Engine/MessagePost.h"
#include "Game/Logic/AStar/Heuristic.h"
#include "Game/Logic/BoardDeal.h"
#include "Game/Logic/Move.h"
#include "Game/Logic/PairOrder.h"
#include "Game/Logic/ResumeCheck.h"
#include "Game/Logic/SaturatingMath.h"
#include "Utils/Log.h"

// Sections of this file (each starts at a line "// ---- [SECTION] <name> ----"):
// Construction and a new game, Dealing, Board queries and path finding,
// Removing a pair and the shifts, Restoring a board, Messages, Choosing and moving,
// Hints and re-deals, The end of a game, The clocks, Extras: shuffle, undo, switches, replay,
// Resuming a game

// ---- [SECTION] Construction and a new game ----
std::unique_ptr<GameLogic> GameLogic::create() { return std::make_unique<GameLogic>(); }

GameLogic::GameLogic() {
    QLOG("create Game Logic");
    generator = AStar::Generator::create();
    generator->setHeuristic(&AStar::Heuristic::euclidean);
    generator->setDiagonalMovement(false);
    gameData = GameData::create();
    loadExtras();
}

void GameLogic::initLogic(int mode) {
    gameMode = mode;
    relaxedGame = relaxedPlay.isEnabled();
    // The size counts for classic games only; level mode keeps its configured progression.
    gameBoardSize = mode == 1 ? BoardSize::kMedium : boardSizeSetting.get();
    // The stored progress is taken again: a game that ended without being saved is not in it.
    statistics.forgetUnsavedGames();
    takeProgress(endedGameSave.storedProgress(mode, relaxedGame));
    QLOG("init hint %d refresh %d score %d gamemode %d", numHint, numRefresh, score, gameMode);
}

// -1 marks what was never stored. A saved game always stores a level of 1 or more, and with it
// the hints and re-deals as they were, even when they ran down to -1: those are kept.
void GameLogic::takeProgress(const UserData& stored) {
    const bool savedBefore = stored.level != -1;
    level = savedBefore ? stored.level : 1;
    numHint = savedBefore || stored.hint != -1 ? stored.hint : gameData->getInitHint(gameMode);
    numRefresh = savedBefore || stored.refresh != -1 ? stored.refresh : gameData->getInitRefresh(gameMode);
    score = stored.score;
}

void GameLogic::newGame() {
    resetForNewGame();
    const GameInfo info = getCurGameInfo();
    // A size below zero would make no board at all; it is read as an empty one.
    boardSize[0] = std::max(info.row, 0);
    boardSize[1] = std::max(info.col, 0);
    gameTime = static_cast<float>(info.time);
    levelStart = snapshotNow();
    board = newBoardLayout(rows(), cols());
    registerWalls();
    resumedGame = resumeLeftGame();
    if (!resumedGame) {
        randomBoard();
        levelStart.board = board;
    }
    gameState = PLAYING;
}

void GameLogic::resetForNewGame() {
    shownHint.clear();
    scoreOneGame = 0;
    bonusOneGame = 0;
    undoHistory.clear();
    playedSeconds = 0.0f;
    hintLocked = false;
    chosenCells.clear();
    resumedGame = false;
}

// ---- [SECTION] Dealing ----
std::vector<int> GameLogic::newBoardLayout(int rowCount, int colCount) { return BoardDeal::layout(rowCount, colCount); }

void GameLogic::randomBoard() {
    dealSolution.clear();
    if (hasSolvableDeals() && dealClearable()) return;
    for (int deal = 0; deal < kMaxDeals; ++deal) {
        randomByPos();
        if (!hint().empty()) return;
    }
}

// A random deal that the solver proves at once, or else one planned to be clearable; false when
// the pieces cannot all be paired, and the deal is then made as without the check.
bool GameLogic::dealClearable() {
    randomByPos();
    const auto shift = [this](std::vector<int>& cells, int a, int b) { shiftCells(cells, a, b); };
    return BoardDeal::makeClearable(board, rows(), cols(), shift, dealSolution);
}

void GameLogic::randomByPos() { BoardDeal::shuffle(board, rows(), cols()); }

// ---- [SECTION] Board queries and path finding ----
int GameLogic::getPiece(int cellId) const {
    const int value = isCell(cellId) && static_cast<size_t>(cellId) < board.size() ? board[cellId] : -1;
    QTRACE("get piece %d - %d", cellId, value);
    return value;
}

engine::Vec2 GameLogic::getRowColById(int cellId) const {
    if (cols() <= 0) return {0.0f, 0.0f};
    return {static_cast<float>(cellId % cols()), static_cast<float>(cellId / cols())};
}

GameInfo GameLogic::getCurGameInfo() const {
    GameInfo info =
        BoardSize::apply(gameBoardSize, gameData->getGameInfo(gameMode, SaturatingMath::subtract(level, 1)));
    // A relaxed game has no time limit, and so no time bonus.
    if (relaxedGame) info.time = 0;
    return info;
}

bool GameLogic::isFullBoard() const {
    QTRACE("FULLBOARD - ROW %d - COL %d", rows(), cols());
    return rows() == 13 && cols() == 20;
}

bool GameLogic::isWin() const {
    return std::none_of(board.begin(), board.end(), [](int value) { return value >= 1; });
}

std::vector<int> GameLogic::findPath(int a, int b) {
    if (a == b || !isCell(a) || !isCell(b) || static_cast<size_t>(cellCount()) > board.size()) return {};
    if (board[a] != board[b]) return {};
    return generator->findPath(a, b);
}

std::vector<int> GameLogic::hint() {
    std::vector<int> path;
    PairOrder(board, cellCount()).find([&](int first, int partner) {
        path = findPath(first, partner);
        return !path.empty();
    });
    return path;
}

// ---- [SECTION] Removing a pair and the shifts ----
void GameLogic::move() {
    if (chosenCells.size() < 2 || !isCell(chosenCells[0]) || !isCell(chosenCells[1])) return;
    const int a = chosenCells[0];
    const int b = chosenCells[1];
    board[a] = 0;
    board[b] = 0;
    shifter().afterRemoving(shiftKind(), a, b);
}

void GameLogic::shiftCells(std::vector<int>& cells, int a, int b) {
    if (cells.size() != board.size()) return;
    BoardShift(cells, rows(), cols()).afterRemoving(shiftKind(), a, b);
}

int GameLogic::shiftKind() const { return BoardShift::kindOf(level); }

void GameLogic::moveDown(int a, int b) { shifter().moveDown(a, b); }
void GameLogic::moveUp(int a, int b) { shifter().moveUp(a, b); }
void GameLogic::moveRight(int a, int b) { shifter().moveRight(a, b); }
void GameLogic::moveLeft(int a, int b) { shifter().moveLeft(a, b); }
void GameLogic::moveCenter2LeftRight(int a, int b) { shifter().moveCenter2LeftRight(a, b); }
void GameLogic::moveLeftRight2Center(int a, int b) { shifter().moveLeftRight2Center(a, b); }
void GameLogic::moveCenter2UpDown(int a, int b) { shifter().moveCenter2UpDown(a, b); }
void GameLogic::moveUpDown2Center(int a, int b) { shifter().moveUpDown2Center(a, b); }
void GameLogic::moveCrossDownLeft(int a, int b) { shifter().moveCrossDownLeft(a, b); }
void GameLogic::moveCrossDownRight(int a, int b) { shifter().moveCrossDownRight(a, b); }
void GameLogic::moveCrossUpLeft(int a, int b) { shifter().moveCrossUpLeft(a, b); }
void GameLogic::moveCrossUpRight(int a, int b) { shifter().moveCrossUpRight(a, b); }
void GameLogic::down(int col) { shifter().down(col); }
void GameLogic::up(int col) { shifter().up(col); }
void GameLogic::right(int row) { shifter().right(row); }
void GameLogic::left(int row) { shifter().left(row); }
void GameLogic::center2LeftRight(int half, int row) { shifter().center2LeftRight(half, row); }
void GameLogic::leftRight2Center(int half, int row) { shifter().leftRight2Center(half, row); }
void GameLogic::center2UpDown(int half, int col) { shifter().center2UpDown(half, col); }
void GameLogic::upDown2Center(int half, int col) { shifter().upDown2Center(half, col); }
void GameLogic::crossDownLeft(int cell) { shifter().crossDownLeft(cell); }
void GameLogic::crossDownRight(int cell) { shifter().crossDownRight(cell); }
void GameLogic::crossUpLeft(int cell) { shifter().crossUpLeft(cell); }
void GameLogic::crossUpRight(int cell) { shifter().crossUpRight(cell); }

// ---- [SECTION] Restoring a board ----
void GameLogic::restoreBoard(int rowCount, int colCount, std::vector<int> cells) {
    boardSize[0] = std::max(rowCount, 0);
    boardSize[1] = std::max(colCount, 0);
    // Identifiers are ints: a board with more cells than that is read as no board at all.
    if (static_cast<long long>(boardSize[0]) * boardSize[1] > std::numeric_limits<int>::max()) {
        QLOG("a board of %d x %d cells is too large, left empty", rowCount, colCount);
        boardSize[0] = boardSize[1] = 0;
    }
    board = std::move(cells);
    board.resize(static_cast<size_t>(cellCount()), 0);
    chosenCells.clear();
    registerWalls();
}

void GameLogic::registerWalls() {
    generator->clearCollisions();
    generator->setWorldSize({cols(), rows()});
    for (int id = 0; id < cellCount(); ++id)
        if (board[id] == -1) generator->addCollision(id);
    generator->setBoard(&board);
}

// ---- [SECTION] Messages ----
const MessageHandlers<GameLogic>& GameLogic::handlers() {
    static const MessageHandlers<GameLogic> table =
        MessageHandlers<GameLogic>()
            .on<ACTION_INIT_LOGIC>(&GameLogic::onInitLogic)
            .on<ACTION_NEW_GAME>(&GameLogic::onNewGame)
            .on<ACTION_CHOOSE_PIECE>(&GameLogic::onChoosePiece)
            .on<ACTION_MOVE>(&GameLogic::onMove)
            .on<ACTION_CANCEL_CHOICE>(&GameLogic::onCancelChoice)
            .on<ACTION_HINT>(&GameLogic::onHint)
            .on<ACTION_REFRESH>(&GameLogic::onRefresh)
            .on<ACTION_CHECK_BOARD>(&GameLogic::onCheckBoard)
            .on<ACTION_TIME_OUT>(&GameLogic::onTimeOut)
            .on<ACTION_WIN>(&GameLogic::onWin)
            .on<ACTION_SAVE_GAME>(&GameLogic::onSaveGame)
            .on<ACTION_PAUSE>(&GameLogic::onPause)
            .on<ACTION_RESUME>(&GameLogic::onResume)
            .on<ACTION_QUIT_GAME>(&GameLogic::onQuitGame)
            .on<ACTION_SHUFFLE>(&GameLogic::onShuffle)
            .on<ACTION_UNDO>(&GameLogic::onUndo)
            .on<ACTION_SET_RELAXED>(&GameLogic::onSetRelaxed)
            .on<ACTION_SET_UNSOLVABLE_DEALS>(&GameLogic::onSetUnsolvableDeals)
            .on<ACTION_RESTART_LEVEL>(&GameLogic::onRestartLevel)
            .on<ACTION_NEW_BOARD>(&GameLogic::onNewBoard)
            .on<ACTION_SET_HINT_SHOWS_PAIR>(&GameLogic::onSetHintShowsPair)
            .on<ACTION_SET_BOARD_SIZE>(&GameLogic::onSetBoardSize);
    return table;
}

void GameLogic::update(int id, const std::shared_ptr<void>& payload) { handlers().dispatch(*this, id, payload); }

void GameLogic::onInitLogic(const MessagePayload<int>& mode) {
    if (!mode) {
        QLOG("init logic without a mode, ignored");
        return;
    }
    initLogic(*mode);
    MessagePost::afterSeconds<GUI_LOGIC_READY>(0.0f);
}

void GameLogic::onNewGame() {
    newGame();
    MessagePost::afterSeconds<GUI_NEW_GAME>(0.0f);
}

void GameLogic::onPause() { gameState = PAUSED; }

void GameLogic::onResume() { gameState = PLAYING; }

// ---- [SECTION] Choosing and moving ----
void GameLogic::onChoosePiece(const MessagePayload<int>& payload) {
    if (chosenCells.size() >= 2 || !payload) return;
    const int cell = *payload;
    // Only a piece can be chosen; a stale or foreign cell identifier is not one.
    if (!isCell(cell) || board[cell] < 1) return;
    // The player takes it from here: the shown pair's marks go.
    shownHint.clear();
    chosenCells.push_back(cell);
    MessagePost::afterSeconds<GUI_PIECE_CHOSEN>(0.0f, payload);
    if (chosenCells.size() < 2) return;
    std::vector<int> path = findPath(chosenCells[0], chosenCells[1]);
    if (path.empty())
        MessagePost::afterFrames<ACTION_CANCEL_CHOICE>(1);
    else
        MessagePost::afterFrames<ACTION_MOVE>(0, Move{std::move(path)});
}

// A move comes a few frames after its pair was found; by then the pair may have been played
// already (a hint and the player's own pair can both be on their way). Each pair scores once.
bool GameLogic::chosenPairIsIntact() const {
    if (chosenCells.size() < 2) return false;
    const int a = chosenCells[0];
    const int b = chosenCells[1];
    return a != b && isCell(a) && isCell(b) && board[a] >= 1 && board[a] == board[b];
}

void GameLogic::onMove(const MessagePayload<Move>& payload) {
    if (!chosenPairIsIntact()) {
        QLOG("move of a pair that is no longer on the board, ignored");
        return;
    }
    undoHistory.push({board, score, scoreOneGame});
    move();
    const int points = gameData->getMoveScore(gameMode);
    scoreOneGame = SaturatingMath::add(scoreOneGame, points);
    score = SaturatingMath::add(score, points);
    saveForResume();
    MessagePost::afterFrames<GUI_PAIR_MATCHED>(0, payload);
}

void GameLogic::onCancelChoice() {
    MessagePost::afterFrames<GUI_UNSELECT>(0, Move{chosenCells});
    chosenCells.clear();
}

// A hint or a refresh lets go of a choice only when there is one; a cancel always answers.
void GameLogic::unselectChosen() {
    if (!chosenCells.empty()) onCancelChoice();
}

// ---- [SECTION] Hints and re-deals ----
void GameLogic::onHint() {
    if (hintLocked) return;
    // Two chosen cells are a pair on its way to being played or cancelled; a hint now would
    // take its place and score the hinted pair under the player's move.
    if (chosenCells.size() >= 2) return;
    lockTick = 1.0f;
    std::vector<int> path = hint();
    if (path.size() < 2) return;
    secondLockHint = kHintLockSeconds;
    hintLocked = true;
    numHint = SaturatingMath::subtract(numHint, 1);
    statistics.recordHint(gameMode, relaxedGame);
    unselectChosen();
    // Shown, the pair waits for the player; the stock and the rest are spent all the same.
    if (hintSettings.showsPair()) {
        shownHint = path;
        MessagePost::afterFrames<GUI_SHOW_HINT>(0, Move{std::move(path)});
        return;
    }
    chosenCells.push_back(path.front());
    chosenCells.push_back(path.back());
    MessagePost::afterFrames<GUI_SHOW_HINT>(0, Move{path});
    MessagePost::afterFrames<ACTION_MOVE>(10, Move{std::move(path)});
}

void GameLogic::onRefresh() {
    spendRedeal();
    MessagePost::afterFrames<GUI_BOARD_REFRESHED>(0);
    QLOG("logic refresh board");
}

void GameLogic::spendRedeal() {
    unselectChosen();
    shownHint.clear();
    randomBoard();
    numRefresh = SaturatingMath::subtract(numRefresh, 1);
}

// ---- [SECTION] The end of a game ----
void GameLogic::onCheckBoard() {
    if (isWin()) {
        MessagePost::afterFrames<ACTION_WIN>(0);
    } else if (hint().empty()) {
        shownHint.clear();
        randomBoard();
        MessagePost::afterSeconds<GUI_BOARD_REFRESHED>(0.0f);
    }
    chosenCells.clear();
}

// A game that has already ended, or was left, is not ended a second time: a time-out or a win
// still on its way must not change the result or the stored progress.
void GameLogic::onTimeOut() {
    if (gameState == ENDED || gameState == IDLE) return;
    result = LOSE;
    gameState = ENDED;
    resumeStore.clear();
    recordEndedGame(false, level);
    MessagePost::afterFrames<GUI_TIME_OUT>(0);
}

void GameLogic::onWin() {
    if (gameState == ENDED || gameState == IDLE) return;
    const int clearedLevel = level;
    level = SaturatingMath::add(level, 1);
    numHint = SaturatingMath::add(numHint, gameData->getAddHint(gameMode));
    numRefresh = SaturatingMath::add(numRefresh, gameData->getAddRefresh(gameMode));
    gameState = ENDED;
    result = WIN;
    resumeStore.clear();
    const int bonus = static_cast<int>(std::clamp(gameTime, 0.0f, static_cast<float>(GameInfo::kMaxTime)));
    score = SaturatingMath::add(score, bonus);
    bonusOneGame = bonus;
    recordEndedGame(true, clearedLevel);
    MessagePost::afterFrames<GUI_LEVEL_CLEAR>(0);
}

void GameLogic::onSaveGame() {
    // Only an ended game is saved; the points of a game that was left are not the player's.
    if (gameState != ENDED) return;
    if (endedGameSave.save(gameMode, relaxedGame, gameBoardSize, endedLevel, {level, numHint, numRefresh, score}))
        nameQuestion = true;
    gameState = IDLE;
    MessagePost::afterFrames<GUI_GAME_SAVED>(0);
}

void GameLogic::saveEndedGame() {
    if (gameState == ENDED) onSaveGame();
}

void GameLogic::onQuitGame() {
    // A game left before its end counts as played and not won.
    if (gameState == PLAYING || gameState == PAUSED)
        statistics.recordGame(gameMode, relaxedGame, level, false, SaturatingMath::add(scoreOneGame, bonusOneGame),
                              playedSeconds);
    // Leaving for the menu gives the game up, as it always did; only a game left by quitting
    // the program comes back.
    resumeStore.clear();
    gameState = IDLE;
    MessagePost::afterSeconds<GUI_BACK_TO_MENU>(0.0f);
}

// ---- [SECTION] The clocks ----
void GameLogic::gameLoop(float dt) {
    if (gameState != PLAYING) return;
    playedSeconds += dt;
    updateHintLock(dt);
    updateGameClock(dt);
}

// Each second starts from the overshoot of the one before, so the lock-out lasts its seconds
// at any frame rate. At most one second is counted per frame; after a frame longer than a
// second the seconds owed are counted on the frames that follow.
void GameLogic::updateHintLock(float dt) {
    if (!hintLocked || secondLockHint <= 0) return;
    lockTick -= dt;
    if (lockTick > kLockTickSlack) return;
    lockTick += 1.0f;
    secondLockHint -= 1;
    MessagePost::afterSeconds<GUI_HINT_COUNTDOWN>(0.0f);
    if (secondLockHint <= 0) {
        hintLocked = false;
        MessagePost::immediately<GUI_HINT_UNLOCKED>();
    }
}

void GameLogic::updateGameClock(float dt) {
    if (gameTime <= 0.0f) return;
    gameTime -= dt;
    if (gameTime > 0.0f) return;
    gameTime = 0.0f;
    MessagePost::afterSeconds<ACTION_TIME_OUT>(0.0f);
}

// ---- [SECTION] Extras: shuffle, undo, switches, replay ----
void GameLogic::loadExtras() {
    relaxedPlay.load();
    dealSettings.load();
    hintSettings.load();
    boardSizeSetting.load();
    endedGameSave.loadRecords();
}

// The player's own re-deal: like the automatic one, but it spends one of the stored re-deals.
void GameLogic::onShuffle() {
    if (gameState != PLAYING || chosenCells.size() >= 2) return;
    if (numRefresh <= 0) {
        MessagePost::afterFrames<GUI_NO_SHUFFLE_LEFT>(0);
        return;
    }
    statistics.recordShuffle(gameMode, relaxedGame);
    spendRedeal();
    saveForResume();
    MessagePost::afterFrames<GUI_BOARD_SHUFFLED>(0);
}

// A pair on its way to being played (the player's or a hint's) is left to land first; the clock,
// the hints and the re-deals spent stay as they are.
void GameLogic::onUndo() {
    if (gameState != PLAYING || chosenCells.size() >= 2 || undoHistory.empty()) return;
    unselectChosen();
    shownHint.clear();
    MatchSnapshot last = undoHistory.pop();
    if (last.board.size() != board.size()) return;
    board = std::move(last.board);
    score = last.score;
    scoreOneGame = last.scoreOneGame;
    saveForResume();
    MessagePost::afterFrames<GUI_MOVE_UNDONE>(0);
}

// The switches: a message without its value changes nothing.
void GameLogic::onSetRelaxed(const MessagePayload<int>& on) {
    if (on) relaxedPlay.setEnabled(*on != 0);
}

void GameLogic::onSetUnsolvableDeals(const MessagePayload<int>& allowed) {
    if (allowed) dealSettings.setAllowUnsolvable(*allowed != 0);
}

void GameLogic::onSetHintShowsPair(const MessagePayload<int>& on) {
    if (on) hintSettings.setShowsPair(*on != 0);
}

void GameLogic::onSetBoardSize(const MessagePayload<int>& size) {
    if (size) boardSizeSetting.set(*size);
}

// Counted now, written with the progress the game's save keeps.
void GameLogic::recordEndedGame(bool won, int playedLevel) {
    endedLevel = playedLevel;
    statistics.endGame(
        {gameMode, relaxedGame, playedLevel, won, SaturatingMath::add(scoreOneGame, bonusOneGame), playedSeconds});
}

void GameLogic::onRestartLevel() {
    if (replayLevel(true)) QLOG("level %d restarted on the board it was dealt", level);
}

void GameLogic::onNewBoard() {
    if (replayLevel(false)) QLOG("level %d dealt again", level);
}

// A pair on its way to being played is left to land first. The attempt given up counts as a
// game played and not won, as leaving it for the menu does; its points and the hints and
// re-deals it spent go, and the score is the level's starting score again.
bool GameLogic::replayLevel(bool sameBoard) {
    if ((gameState != PLAYING && gameState != PAUSED) || chosenCells.size() >= 2) return false;
    if (levelStart.board.size() != board.size()) return false;
    recordEndedGame(false, level);
    const BoardSnapshot start = levelStart;
    resetForNewGame();
    takeSnapshot(start);
    registerWalls();
    if (!sameBoard) {
        randomBoard();
        levelStart.board = board;
    }
    gameState = PLAYING;
    saveForResume();
    MessagePost::afterSeconds<GUI_NEW_GAME>(0.0f);
    return true;
}

// ---- [SECTION] Resuming a game ----
BoardSnapshot GameLogic::snapshotNow() const { return {board, gameTime, score, scoreOneGame, numHint, numRefresh}; }

void GameLogic::takeSnapshot(const BoardSnapshot& snapshot) {
    board = snapshot.board;
    gameTime = snapshot.gameTime;
    score = snapshot.score;
    scoreOneGame = snapshot.scoreOneGame;
    numHint = snapshot.numHint;
    numRefresh = snapshot.numRefresh;
}

void GameLogic::keepForResume() {
    if (gameState == PLAYING || gameState == PAUSED) saveForResume();
}

// A board without pieces is a game won a moment ago: its win is on its way, nothing to keep.
void GameLogic::saveForResume() {
    if (isWin()) return;
    const int hintRest = hintLocked ? std::max(secondLockHint, 0) : 0;
    resumeStore.save({gameMode, relaxedGame, level, rows(), cols(), playedSeconds, hintRest, snapshotNow(), levelStart});
}

// The kept game must be the one this start would deal (ResumeCheck).
bool GameLogic::resumeLeftGame() {
    // Read against the new board's layout: `board` before the deal.
    const std::optional<ResumeRecord> kept =
        resumeStore.loadFor(ResumeCheck(gameMode, relaxedGame, level, score, rows(), cols(), gameTime, board));
    if (!kept) return false;
    takeSnapshot(kept->now);
    levelStart = kept->start;
    playedSeconds = std::max(kept->playedSeconds, 0.0f);
    // The hint's rest goes on where it stood: quitting is no way round it.
    if (kept->hintRest > 0) {
        hintLocked = true;
        secondLockHint = std::min(kept->hintRest, kHintLockSeconds);
        lockTick = 1.0f;
    }
    registerWalls();
    QLOG("the game left last time is back: level %d, %.1f s left, score %d", level, gameTime, score);
    return true;
}

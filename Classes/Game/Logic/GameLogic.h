#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "Engine/MessagePayload.h"
#include "Game/Logic/AStar/Generator.h"
#include "Game/Logic/BoardDeal.h"
#include "Game/Logic/BoardShift.h"
#include "Game/Logic/BoardSize.h"
#include "Game/Logic/BoardSnapshot.h"
#include "Game/Logic/DealSettings.h"
#include "Game/Logic/EndedGameSave.h"
#include "Game/Logic/GameData.h"
#include "Game/Logic/GameInfo.h"
#include "Game/Logic/GameResult.h"
#include "Game/Logic/GameState.h"
#include "Game/Logic/HintSettings.h"
#include "Game/Logic/PlayStatistics.h"
#include "Game/Logic/RelaxedPlay.h"
#include "Game/Logic/ResumeStore.h"
#include "Game/Logic/UndoHistory.h"
#include "engine/base/Geometry.h"

// The rules and the state of the game being played. The screens read the getters and send
// actions through the message queue, which calls update for every identifier below 1000.
// Main thread only.
struct Move;
template <typename Owner>
class MessageHandlers;

class GameLogic {
public:
    static constexpr int kHintLockSeconds = 30;
    static constexpr int kShiftKinds = BoardShift::kKinds;
    static constexpr int kMaxDeals = 1000;
    // The pictures a piece can show.
    static constexpr int kPictures = BoardDeal::kPictures;
    // Frame times summed in float fall short of a whole second by a rounding error; a second
    // that is this close to its end is counted in this frame, not the next.
    static constexpr float kLockTickSlack = 1e-4f;

    static std::unique_ptr<GameLogic> create();
    GameLogic();
    GameLogic(const GameLogic&) = delete;
    GameLogic& operator=(const GameLogic&) = delete;

    void initLogic(int mode);
    void newGame();
    // A new game's cells in order: a wall round the edge, an empty corridor inside it, and the
    // pieces within, four of each picture.
    static std::vector<int> newBoardLayout(int rows, int cols);
    // Deals the pieces on their cells again until a pair can be matched (at most kMaxDeals deals).
    void randomBoard();
    // One deal: the pieces change places among the cells they occupy.
    void randomByPos();
    void refresh() { randomBoard(); }
    // Every deal can be cleared under the level's shift (the default); off, deals are only
    // checked for a first pair. The choice is the player's deal setting and is kept with it.
    void setSolvableDeals(bool on) { dealSettings.setAllowUnsolvable(!on); }
    bool hasSolvableDeals() const { return !dealSettings.allowsUnsolvable(); }
    // How the last deal found clearable can be cleared, pairs in playing order; empty when the
    // last deal was not checked.
    const std::vector<std::pair<int, int>>& getDealSolution() const { return dealSolution; }

    void update(int id, const std::shared_ptr<void>& payload);
    void gameLoop(float dt);

    int getGameState() const { return gameState; }
    int getGameMode() const { return gameMode; }
    float getGameTime() const { return gameTime; }
    int getNumHint() const { return numHint; }
    int getNumRefresh() const { return numRefresh; }
    int getScore() const { return score; }
    int getLevel() const { return level; }
    int getSecondLockHint() const { return secondLockHint; }
    int getScoreOneGame() const { return scoreOneGame; }
    int getBonusOneGame() const { return bonusOneGame; }
    int getResult() const { return result; }
    bool isHintLocked() const { return hintLocked; }
    const std::vector<int>& getChosenCells() const { return chosenCells; }
    // Rows, then columns.
    const int* getBoardSize() const { return boardSize; }
    const std::vector<int>* getBoard() const { return &board; }
    int getPiece(int cellId) const;
    // x is the column, y the row.
    engine::Vec2 getRowColById(int cellId) const;
    GameInfo getCurGameInfo() const;
    bool isFullBoard() const;
    bool hasChosePiece() const { return chosenCells.size() == 1; }
    bool isWin() const;

    std::vector<int> findPath(int a, int b);
    // The path of the first matchable pair: the highest first cell, then its highest partner.
    std::vector<int> hint();

    // Removes the two chosen cells and shifts the board as the level says.
    void move();
    // The level's shift applied to other cells of this board's size, the pair (a, b) already
    // emptied: the solver plays ahead on copies of the board.
    void shiftCells(std::vector<int>& cells, int a, int b);
    void moveDown(int a, int b);
    void moveUp(int a, int b);
    void moveRight(int a, int b);
    void moveLeft(int a, int b);
    void moveCenter2LeftRight(int a, int b);
    void moveLeftRight2Center(int a, int b);
    void moveCenter2UpDown(int a, int b);
    void moveUpDown2Center(int a, int b);
    void moveCrossDownLeft(int a, int b);
    void moveCrossDownRight(int a, int b);
    void moveCrossUpLeft(int a, int b);
    void moveCrossUpRight(int a, int b);
    void down(int col);
    void up(int col);
    void right(int row);
    void left(int row);
    void center2LeftRight(int half, int row);
    void leftRight2Center(int half, int row);
    void center2UpDown(int half, int col);
    void upDown2Center(int half, int col);
    void crossDownLeft(int cell);
    void crossDownRight(int cell);
    void crossUpLeft(int cell);
    void crossUpRight(int cell);

    // Puts a given board in place, walls registered as newGame does (tools, tests, benchmarks).
    void restoreBoard(int rowCount, int colCount, std::vector<int> cells);
    void setLevel(int value) { level = value; }
    void setChosenCells(std::vector<int> cells) { chosenCells = std::move(cells); }

    // Shuffle on demand, undo, relaxed play and statistics.
    // Reads the statistics and the relaxed setting and progress from their files again.
    void loadExtras();
    // A game that has ended but is not saved yet (its save waits for the level-clear message)
    // is saved now: a run that ends keeps it.
    void saveEndedGame();
    int getUndoSteps() const { return undoHistory.size(); }
    // The setting for the games to come; the game being played keeps the kind it started with.
    bool isRelaxedSetting() const { return relaxedPlay.isEnabled(); }
    bool isRelaxedGame() const { return relaxedGame; }
    const PlayStatistics& getStatistics() const { return statistics; }
    // Seconds the current game has been played (the clock of a relaxed game).
    float getPlayedSeconds() const { return playedSeconds; }

    // Restarting and resuming.
    // How the level being played was dealt, with the values it started with.
    const BoardSnapshot& getLevelStart() const { return levelStart; }
    // True when the game being played is the one the player left last time.
    bool isResumedGame() const { return resumedGame; }
    // Keeps the game being played for the next run (at exit); a game not running is not kept.
    void keepForResume();

    // The hint's setting: off, it plays the pair (the default); on, it shows the pair and its path.
    bool hintShowsPair() const { return hintSettings.showsPair(); }
    // The pair the last shown hint pointed at (its path), until the player takes it, chooses
    // something else or the board changes; empty otherwise.
    const std::vector<int>& getShownHint() const { return shownHint; }

    // The classic board's size for the games to come (BoardSize); the game being played keeps
    // the size it started with.
    int getBoardSizeSetting() const { return boardSizeSetting.get(); }
    int getGameBoardSize() const { return gameBoardSize; }
    // True once a result has entered the score table while the player had no name there yet;
    // the screen then asks for one (once: takeNameQuestion clears it).
    bool takeNameQuestion() { return std::exchange(nameQuestion, false); }

private:
    int rows() const { return boardSize[0]; }
    int cols() const { return boardSize[1]; }
    int cellCount() const { return boardSize[0] * boardSize[1]; }
    bool isCell(int cellId) const { return cellId >= 0 && cellId < cellCount(); }
    int rowOf(int cellId) const { return static_cast<int>(getRowColById(cellId).y); }
    int colOf(int cellId) const { return static_cast<int>(getRowColById(cellId).x); }
    void registerWalls();
    bool dealClearable();
    // The shift of the current level: (level - 1) mod kShiftKinds.
    int shiftKind() const;
    BoardShift shifter() { return BoardShift(board, rows(), cols()); }

    static const MessageHandlers<GameLogic>& handlers();
    void onInitLogic(const MessagePayload<int>& mode);
    void onNewGame();
    void onChoosePiece(const MessagePayload<int>& cell);
    void onMove(const MessagePayload<Move>& path);
    void onPause();
    void onResume();
    void onCancelChoice();
    void onHint();
    void onRefresh();
    void spendRedeal();
    void onCheckBoard();
    void onTimeOut();
    void onWin();
    void onSaveGame();
    void onQuitGame();
    void onShuffle();
    void onUndo();
    void onSetRelaxed(const MessagePayload<int>& on);
    void onSetUnsolvableDeals(const MessagePayload<int>& allowed);
    void onRestartLevel();
    void onSetHintShowsPair(const MessagePayload<int>& on);
    void onSetBoardSize(const MessagePayload<int>& size);
    void onNewBoard();
    // The level begins again with the values it started with: on the same board or a new deal.
    bool replayLevel(bool sameBoard);
    void resetForNewGame();
    BoardSnapshot snapshotNow() const;
    void takeSnapshot(const BoardSnapshot& snapshot);
    bool resumeLeftGame();
    void saveForResume();
    void takeProgress(const UserData& stored);
    void recordEndedGame(bool won, int playedLevel);
    void unselectChosen();
    bool chosenPairIsIntact() const;
    void updateHintLock(float dt);
    void updateGameClock(float dt);

    int gameMode = 1;
    int gameState = IDLE;
    int boardSize[2] = {9, 12};
    std::vector<int> board;
    std::unique_ptr<GameData> gameData;
    int level = 0;
    // The level the game that ended was played at (a win has moved `level` on).
    int endedLevel = 0;
    int numHint = 0;
    int score = 0;
    int numRefresh = 0;
    float gameTime = 0.0f;
    float lockTick = 0.0f;
    std::unique_ptr<AStar::Generator> generator;
    std::vector<int> chosenCells;
    bool hintLocked = true;
    int secondLockHint = 0;
    int scoreOneGame = 0;
    int bonusOneGame = 0;
    int result = 0;
    std::vector<std::pair<int, int>> dealSolution;

    UndoHistory undoHistory;
    PlayStatistics statistics;
    RelaxedPlay relaxedPlay;
    DealSettings dealSettings;
    bool relaxedGame = false;
    float playedSeconds = 0.0f;
    BoardSnapshot levelStart;
    ResumeStore resumeStore;
    bool nameQuestion = false;
    bool resumedGame = false;
    HintSettings hintSettings;
    BoardSize boardSizeSetting;
    int gameBoardSize = BoardSize::kMedium;
    std::vector<int> shownHint;
    EndedGameSave endedGameSave{statistics, relaxedPlay};
};

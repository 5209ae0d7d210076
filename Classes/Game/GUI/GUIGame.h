#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BaseGUI/BaseLayer.h"
#include "Engine/GUI/KeyboardMenu.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Button;
class EventListenerKeyboard;
class FiniteTimeAction;
class Label;
class LoadingBar;
class Node;
class Sprite;
class Text;
}  // namespace engine

class CircleProgressBar;
class PlayControls;
class GUISetting;
class Piece;
class SpineAnimation;

// The screen the game is played on, which is also the start menu. It shows the board as one
// Piece per cell and sends the player's touches to the rules as actions; it never changes the
// board itself.
class GUIGame : public BaseLayer {
public:
    static constexpr float kCellWidth = 62.0f;
    static constexpr float kCellHeight = 68.0f;
    // The buttons' tags in the screen file.
    static constexpr int kPauseTag = 1;
    static constexpr int kSettingTag = 2;
    static constexpr int kClassicTag = 3;
    static constexpr int kLevelTag = 4;
    static constexpr int kTopTag = 5;
    static constexpr int kHintTag = 6;
    // Above the pieces and the match path: the score box, the level and the time bar.
    static constexpr int kHudZOrder = 450;

    static GUIGame* create(int layerId, const std::string& screenFile);

    void initGUI() override;
    void localization() override;
    void onEnter() override;
    void onButtonRelease(engine::Ref* sender, int tag) override;
    void onBackKeyPress() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void updateByTime(float dt) override;
    void updateByAction(int id, const std::shared_ptr<void>& payload) override;

    void newGame();
    void updateBoard();
    void displayPath(const std::vector<int>& cells);
    void updateScore(int score);
    void updateLevel(int level);
    void lockHint();
    void stopHintTime();
    // The clock's arc has run out: the label reads 0 until the rules unlock the hint.
    void hintClockRanOut();
    // The top list over the menu.
    void showTop();
    void showSetting();
    void hideSetting();
    void efxShow();
    void efxHide();
    void cleanPiece();
    int randomId(int cellId) const;
    int updateHint(int value) { return value; }

    // Where the view of a cell stands on a board of rows x cols in this layer.
    engine::Vec2 cellPosition(int cellId) const;
    static engine::Vec2 cellPosition(int row, int col, int rows, int cols, const engine::Size& layerSize);

    const std::vector<Piece*>& getPieces() const { return pieces; }
    // The screen's own buttons (the settings panel inside it has buttons with the same tags).
    engine::Button* getClassicButton() const { return classicButton; }
    engine::Button* getLevelButton() const { return levelButton; }
    engine::Button* getTopButton() const { return topButton; }
    engine::Button* getPauseButton() const { return pauseButton; }
    engine::Button* getSettingButton() const { return settingButton; }
    engine::Button* getHintButton() const { return hintButton; }
    bool isSettingShown() const { return settingShown == 1; }
    // A panel or dialog lies over the screen, or an ad covers everything.
    bool isCovered() const;
    engine::Text* getScoreLabel() const { return scoreLabel; }
    engine::Text* getLevelLabel() const { return levelLabel; }
    engine::Label* getLockHintLabel() const { return lockHintLabel; }
    CircleProgressBar* getLockHintClock() const { return lockHintClock.get(); }
    engine::Label* getHintsLeftLabel() const { return hintsLeftLabel; }
    engine::Label* getRedealsLeftLabel() const { return redealsLeftLabel; }
    // Lies over the board while the game is paused.
    engine::Node* getBoardCover() const { return boardCover; }
    // The words over the three mode pictures, in the menu's order.
    const std::vector<engine::Label*>& getModeLabels() const { return modeLabels; }
    engine::LoadingBar* getTimeBar() const { return timeBar; }
    engine::Node* getTimeMarker() const { return timeMarker; }
    engine::Sprite* getSettingPanel() const { return settingPanel; }
    engine::Node* getSettingPlace() const { return settingPlace; }
    GUISetting* getSettingScreen() const { return settingScreen; }
    PlayControls* getPlayControls() const { return playControls; }

protected:
    GUIGame() = default;

private:
    using Handler = void (GUIGame::*)(const std::shared_ptr<void>&);
    static const std::vector<std::pair<int, Handler>>& handlers();

    void onShowBanner(const std::shared_ptr<void>& payload);
    void onShowFullscreenAd(const std::shared_ptr<void>& payload);
    void onShowVideoAd(const std::shared_ptr<void>& payload);
    void onLogicReady(const std::shared_ptr<void>& payload);
    void onNewGame(const std::shared_ptr<void>& payload);
    void onBackToMenu(const std::shared_ptr<void>& payload);
    void onShowLevelScore(const std::shared_ptr<void>& payload);
    void onHideSetting(const std::shared_ptr<void>& payload);
    void onPieceChosen(const std::shared_ptr<void>& payload);
    void onPairMatched(const std::shared_ptr<void>& payload);
    void onUnselect(const std::shared_ptr<void>& payload);
    void onAfterMatch(const std::shared_ptr<void>& payload);
    void onBoardRefreshed(const std::shared_ptr<void>& payload);
    void onBoardShuffled(const std::shared_ptr<void>& payload);
    void onShowHint(const std::shared_ptr<void>& payload);
    void onHintCountdown(const std::shared_ptr<void>& payload);
    void onHintUnlocked(const std::shared_ptr<void>& payload);
    void onTimeOut(const std::shared_ptr<void>& payload);
    void onLevelClear(const std::shared_ptr<void>& payload);
    void onGameSaved(const std::shared_ptr<void>& payload);
    void onShowResult(const std::shared_ptr<void>& payload);
    void onLanguageChanged(const std::shared_ptr<void>& payload);
    void showHowToPlayOnce();
    float settingLift() const;

    void makeSettingPanel();
    void makeModeLabels();
    void makeHudCounters();
    void raiseHud();
    void makeBoardCover();
    void placeBoardCover();
    void hidePiecesUnderCover(bool hidden);
    void enableKeys();
    void onKey(engine::EventKeyboard::KeyCode key, engine::Event* event);
    bool isTopShown() const;
    void setPauseAvailable(bool available);
    void updateCounters();
    void showMenuProgress();
    SpineAnimation* makeModeAnimation(const std::string& json, const std::string& atlas, float startDelay);
    // The menu buttons fly in from (or out to) the sides and the level button grows (or shrinks).
    void swoopMenu(bool in);
    void swoopSideways(engine::Button* button, float homeX, float awayX, SpineAnimation* animation, bool in);
    void swoopLevelButton(bool in);
    void onHintButton();
    void markerAt(float ratio);
    Piece* pieceAt(const engine::Vec2& point) const;
    Piece* pieceOf(int cellId) const;
    static std::vector<int> cellsOf(const std::shared_ptr<void>& payload);

    engine::Button* classicButton = nullptr;
    engine::Button* levelButton = nullptr;
    engine::Button* topButton = nullptr;
    engine::Button* settingButton = nullptr;
    engine::Button* pauseButton = nullptr;
    engine::Button* hintButton = nullptr;
    engine::Text* scoreLabel = nullptr;
    engine::Text* levelLabel = nullptr;
    engine::Label* lockHintLabel = nullptr;
    engine::RefPtr<CircleProgressBar> lockHintClock;
    engine::Label* hintsLeftLabel = nullptr;
    engine::Label* redealsLeftLabel = nullptr;
    engine::Node* boardCover = nullptr;
    bool piecesUnderCover = false;
    std::vector<engine::Label*> modeLabels;
    KeyboardMenu menuKeys;
    engine::EventListenerKeyboard* keyListener = nullptr;
    bool lockHintRanOut = false;
    float classicHomeX = 0.0f;
    float topHomeX = 0.0f;
    engine::LoadingBar* timeBar = nullptr;
    engine::Node* timeMarker = nullptr;
    std::vector<Piece*> pieces;
    engine::Sprite* settingPanel = nullptr;
    int settingShown = 0;
    float settingPanelHeight = 0.0f;
    bool howToPlayOnDeal = false;
    SpineAnimation* classicAnimation = nullptr;
    SpineAnimation* levelAnimation = nullptr;
    SpineAnimation* topAnimation = nullptr;

    engine::Node* background = nullptr;
    engine::Node* settingPlace = nullptr;
    engine::Node* gear = nullptr;
    engine::Node* hintClockPlace = nullptr;
    GUISetting* settingScreen = nullptr;
    PlayControls* playControls = nullptr;
};

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "BaseGUI/BaseLayer.h"
#include "Engine/MessagePayload.h"
#include "Game/GUI/BoardView.h"
#include "Game/GUI/GameHud.h"
#include "Game/GUI/GameKeys.h"
#include "Game/GUI/GameMenu.h"
#include "Game/GUI/LevelBanner.h"
#include "Game/GUI/SettingDrop.h"
#include "Game/GUI/SettingPause.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class Button;
class EventListenerKeyboard;
class Label;
class LoadingBar;
class Node;
class Sprite;
class Text;
}  // namespace engine

class CircleProgressBar;
class GUISetting;
class Piece;
class PlayControls;
struct Move;
template <typename Owner>
class MessageHandlers;

// The screen the game is played on, which is also the start menu. It owns its views (the menu,
// the board, the HUD, the settings panel and its pause, the level banner, the play controls and
// the screen's keys), routes the game's messages and the player's touches and keys to them, and
// sends the player's choices to the rules as actions; it never changes the board itself.
class GUIGame : public BaseLayer {
public:
    static constexpr float kCellWidth = BoardView::kCellWidth;
    static constexpr float kCellHeight = BoardView::kCellHeight;
    // The buttons' tags in the screen file.
    static constexpr int kPauseTag = GameHud::kPauseTag;
    static constexpr int kSettingTag = SettingDrop::kSettingTag;
    static constexpr int kClassicTag = GameMenu::kClassicTag;
    static constexpr int kLevelTag = GameMenu::kLevelTag;
    static constexpr int kTopTag = GameMenu::kTopTag;
    static constexpr int kHintTag = GameHud::kHintTag;
    static constexpr int kHudZOrder = GameHud::kHudZOrder;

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
    void showTop() {
        if (menu) menu->showTop();
    }
    void showSetting();
    void hideSetting();
    void efxShow();
    void efxHide();
    void cleanPiece();
    int randomId(int cellId) const;
    int updateHint(int value) { return value; }

    // Where the view of a cell stands on a board of rows x cols in this layer.
    engine::Vec2 cellPosition(int cellId) const { return board.cellPosition(cellId); }
    static engine::Vec2 cellPosition(int row, int col, int rows, int cols, const engine::Size& layerSize) {
        return BoardView::cellPosition(row, col, rows, cols, layerSize);
    }

    // A panel or dialog lies over the screen, or an ad covers everything.
    bool isCovered() const;

    // The views.
    GameMenu* getMenu() const { return menu; }
    BoardView& getBoard() { return board; }
    const BoardView& getBoard() const { return board; }
    const GameHud& getHud() const { return hud; }
    const SettingDrop& getSettingDrop() const { return settingDrop; }
    const LevelBanner& getLevelBanner() const { return levelBanner; }
    PlayControls* getPlayControls() const { return playControls; }

    // Shortcuts into the views.
    const std::vector<Piece*>& getPieces() const { return board.getPieces(); }
    engine::Button* getClassicButton() const { return menu ? menu->getClassicButton() : nullptr; }
    engine::Button* getLevelButton() const { return menu ? menu->getLevelButton() : nullptr; }
    engine::Button* getTopButton() const { return menu ? menu->getTopButton() : nullptr; }
    // The words over the three mode pictures, in the menu's order.
    const std::vector<engine::Label*>& getModeLabels() const { return menu->getModeLabels(); }
    // The screen's own buttons (the settings panel inside it has buttons with the same tags).
    engine::Button* getPauseButton() const { return hud.getPauseButton(); }
    engine::Button* getSettingButton() const { return settingDrop.getSettingButton(); }
    engine::Button* getHintButton() const { return hud.getHintButton(); }
    bool isSettingShown() const { return settingDrop.isShown(); }
    engine::Text* getScoreLabel() const { return hud.getScoreLabel(); }
    engine::Text* getLevelLabel() const { return hud.getLevelLabel(); }
    engine::Label* getLockHintLabel() const { return hud.getLockHintLabel(); }
    CircleProgressBar* getLockHintClock() const { return hud.getLockHintClock(); }
    engine::Label* getHintsLeftLabel() const { return hud.getHintsLeftLabel(); }
    engine::Label* getRedealsLeftLabel() const { return hud.getRedealsLeftLabel(); }
    // Lies over the board while the game is paused.
    engine::Node* getBoardCover() const { return board.getCover(); }
    engine::LoadingBar* getTimeBar() const { return hud.getTimeBar(); }
    engine::Node* getTimeMarker() const { return hud.getTimeMarker(); }
    engine::Sprite* getSettingPanel() const { return settingDrop.getSettingPanel(); }
    engine::Node* getSettingPlace() const { return settingDrop.getSettingPlace(); }
    GUISetting* getSettingScreen() const { return settingDrop.getSettingScreen(); }

protected:
    GUIGame() = default;

private:
    static const MessageHandlers<GUIGame>& handlers();

    void onShowBanner();
    void onShowFullscreenAd();
    void onShowVideoAd();
    void onLogicReady();
    void onNewGame();
    void onBackToMenu();
    void onShowLevelScore();
    void onHideSetting();
    void onPieceChosen(const MessagePayload<int>& cell);
    void onPairMatched(const MessagePayload<Move>& path);
    void onUnselect(const MessagePayload<Move>& cells);
    void onAfterMatch();
    void onBoardRefreshed();
    void onBoardShuffled();
    void onShowHint(const MessagePayload<Move>& path);
    void onHintCountdown();
    void onHintUnlocked();
    void onTimeOut();
    void onLevelClear();
    void onGameSaved();
    void onShowResult();
    void onLanguageChanged();
    void onTileSetChanged();

    // The settings panel, with its pause of a game.
    void toggleSetting();
    void closeSetting();
    void enableKeys();
    static std::vector<int> cellsOf(const MessagePayload<Move>& payload);

    GameMenu* menu = nullptr;
    BoardView board{this};
    GameHud hud;
    SettingDrop settingDrop;
    SettingPause settingPause{settingDrop, board};
    LevelBanner levelBanner{*this, board, hud};
    GameKeys keys{*this};
    PlayControls* playControls = nullptr;
    engine::EventListenerKeyboard* keyListener = nullptr;
};

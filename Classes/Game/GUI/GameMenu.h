#pragma once
#include <string>
#include <vector>

#include "Engine/GUI/KeyboardMenu.h"
#include "engine/scene/Node.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

class GUIGame;
class SpineAnimation;
class StatisticsPanel;

// The start menu on the game screen: the three mode cards, which fly in and out with their
// animations standing in for them, the arrow keys over them, and the menu's switches (relaxed
// play, unsolvable deals, statistics) in the bottom right corner. The cards come from the screen
// file; the switches are children of this node, which the screen adds over the board.
class GameMenu : public engine::Node {
public:
    static constexpr int kZOrder = 460;
    // The mode buttons' tags in the screen file.
    static constexpr int kClassicTag = 3;
    static constexpr int kLevelTag = 4;
    static constexpr int kTopTag = 5;

    static GameMenu* create(GUIGame* game, engine::Node* background);

    // The menu buttons fly in from (or out to) the sides and the level button grows (or shrinks).
    void swoop(bool in);
    void localize();
    // True when the key was the menu's.
    bool onKey(engine::EventKeyboard::KeyCode key);
    void clearFocus();
    // A mode starts: the page on how to play opens over the first game a player starts.
    void noteGameStarting();
    void showHowToPlayOnDeal();
    // A mode card was pressed (0 classic, 1 level): the mode is kept as the last one played and
    // the rules make its game.
    static void startMode(int mode);
    // The top list over the menu.
    void showTop();
    bool isTopShown() const;
    void update(float dt) override;

    engine::Button* getClassicButton() const { return classicButton; }
    engine::Button* getLevelButton() const { return levelButton; }
    engine::Button* getTopButton() const { return topButton; }
    // The words over the three mode pictures, in the menu's order.
    const std::vector<engine::Label*>& getModeLabels() const { return modeLabels; }
    engine::Button* getRelaxedButton() const { return relaxedButton; }
    engine::Button* getStatisticsButton() const { return statisticsButton; }
    engine::Button* getUnsolvableDealsButton() const { return dealsButton; }
    engine::Button* getHowToPlayButton() const { return howToPlayButton; }
    engine::Button* getHintModeButton() const { return hintModeButton; }
    engine::Button* getBoardSizeButton() const { return boardSizeButton; }
    StatisticsPanel* getStatisticsPanel() const { return statisticsPanel; }

protected:
    GameMenu() = default;

private:
    using engine::Node::init;
    bool init(GUIGame* screen, engine::Node* background);
    void makeCards(engine::Node* background);
    SpineAnimation* makeModeAnimation(const std::string& json, const std::string& atlas, float startDelay);
    void makeModeLabels();
    void enableKeys();
    void swoopSideways(engine::Button* button, float homeX, float awayX, SpineAnimation* animation, bool in);
    void swoopLevelButton(bool in);

    engine::Button* makeSwitch(float width, void (GameMenu::*onClick)());
    void placeSwitches();
    void refreshTitles();
    void toggleUnsolvableDeals();
    void toggleRelaxed();
    void toggleStatistics();
    void closeStatistics();
    void showHowToPlay();
    void toggleHintShowsPair();
    void nextBoardSize();

    GUIGame* game = nullptr;
    engine::Node* background = nullptr;
    engine::Button* classicButton = nullptr;
    engine::Button* levelButton = nullptr;
    engine::Button* topButton = nullptr;
    float classicHomeX = 0.0f;
    float topHomeX = 0.0f;
    SpineAnimation* classicAnimation = nullptr;
    SpineAnimation* levelAnimation = nullptr;
    SpineAnimation* topAnimation = nullptr;
    std::vector<engine::Label*> modeLabels;
    KeyboardMenu menuKeys;

    engine::Button* relaxedButton = nullptr;
    engine::Button* dealsButton = nullptr;
    engine::Button* statisticsButton = nullptr;
    engine::Button* howToPlayButton = nullptr;
    engine::Button* hintModeButton = nullptr;
    engine::Button* boardSizeButton = nullptr;
    bool howToPlayOnDeal = false;
    StatisticsPanel* statisticsPanel = nullptr;
};

#pragma once
#include <string>
#include <vector>

#include "BaseGUI/BaseLayer.h"
#include "Engine/GUI/KeyboardMenu.h"

namespace engine {
class Button;
class DrawNode;
}

// The pause panel over the game screen: resume, a notice, the maker's other game, the menu
// and the rating page, and the level again on its board or on a new deal. While it is up the
// game stands still; every way out resumes it or leaves to the menu. The web pages open beside
// the game, which stays paused under the panel.
class GUIPause : public BaseLayer {
public:
    static constexpr int kResumeTag = 1;
    static constexpr int kNoticeTag = 2;
    static constexpr int kMoreGamesTag = 3;
    static constexpr int kMenuTag = 4;
    static constexpr int kRateTag = 5;
    static constexpr int kRestartTag = 6;
    static constexpr int kNewBoardTag = 7;

    static GUIPause* create(int layerId, const std::string& screenFile);

    void initGUI() override;
    void localization() override;
    void onEnter() override;
    void showGUI() override;
    void hideGUI() override;
    void onBackKeyPress() override;
    void onButtonRelease(engine::Ref* sender, int tag) override;
    void customButton(engine::Button* button) override;

    // The ring round the button the arrow keys have chosen; it starts on Resume.
    engine::DrawNode* getFocusRing() const { return focusRing; }
    int getFocusedTag() const { return keys.focusedTag(); }

protected:
    GUIPause() = default;

private:
    static void resumeGame();
    // Restart or new board: the rules start the level again and the game runs on from there.
    void replayLevel(int action);
    void enableKeys();
    void onKey(engine::EventKeyboard::KeyCode key, engine::Event* event);
    void showKeysHelp();
    void showFocus();
    void hideIdlePulses();
    static void openPage(bool opened);

    KeyboardMenu keys;
    engine::DrawNode* focusRing = nullptr;
    std::vector<engine::Node*> idlePulses;

    engine::Button* resumeButton = nullptr;
    bool closing = false;
};

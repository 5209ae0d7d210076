#pragma once
#include <string>

#include "BaseGUI/BaseLayer.h"

namespace engine {
class Node;
class Text;
}  // namespace engine
class ScoreTablePanel;

// The top list over the menu: for each mode the games played, the level to play now, the best
// game of the score table, and the local leaderboard's best of all time, this week and today. Closed by
// its button, Enter or the back key.
class GUITop : public BaseLayer {
public:
    static constexpr int kLayerId = 106;
    static constexpr int kCloseTag = 1;
    static constexpr const char* kScreenFile = "res/GUITop.csb";
    // The free room at the bottom of the panel, below both modes' columns.
    static constexpr float kPanelRoomWidth = 560;
    static constexpr float kPanelRoomHeight = 120;
    static constexpr float kScoreTableGap = 20;

    static GUITop* create(int layerId, const std::string& screenFile);

    void initGUI() override;
    void localization() override;
    void onButtonRelease(engine::Ref* sender, int tag) override;
    void onBackKeyPress() override;

    // The lines shown for a mode (0 classic, 1 level).
    static std::string standings(int mode);
    engine::Text* getBody(int mode) const { return mode == 0 ? classicBody : levelBody; }
    // Puts a further panel (statistics, say) in the free room; the node's position is taken
    // from the room's bottom-left corner.
    void addPanel(engine::Node* panel);
    ScoreTablePanel* getScoreTable() const { return scoreTable; }

protected:
    GUITop() = default;

private:
    void close();
    void enableCloseKey();
    void addScoreTable(engine::Node* background);

    engine::Text* classicBody = nullptr;
    engine::Text* levelBody = nullptr;
    engine::Node* panelRoom = nullptr;
    ScoreTablePanel* scoreTable = nullptr;
    bool closing = false;
};

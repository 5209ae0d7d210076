#pragma once
#include <functional>
#include <string>
#include <utility>

#include "Game/Logic/ScoreTable.h"
#include "engine/scene/Node.h"

namespace engine {
class Button;
}  // namespace engine

// The score table on the top screen, a framed panel with its ribbon like the panels beside it: a
// chooser of the table (classic on each board size, level mode), its ten rows (rank and name,
// level, score, date), "Clear scores" (asked first) and the player's name.
class ScoreTablePanel : public engine::Node {
public:
    static constexpr float kWidth = 600;
    static constexpr float kHeight = 480;
    static constexpr const char* kPanelPicture = "res/Game/4_0000_Group-5.png";
    static constexpr const char* kRibbonPicture = "res/Game/4_0003_THANG.png";
    static constexpr int kRowsShown = 10;

    static ScoreTablePanel* create(int table);

    int shownTable() const { return table; }
    void showTable(int newTable);
    void showNextTable() { showTable((table + 1) % ScoreTable::kTables); }
    // Asks first, then empties every table.
    void askToClear();
    void askForName();
    // Called once the tables have been emptied, for what shows their best beside them.
    void setOnCleared(std::function<void()> callback) { onCleared = std::move(callback); }
    // The rows' cells as shown, the header first (for tests).
    const std::vector<std::vector<std::string>>& shownRows() const { return rows; }

    static std::string tableName(int table);
    static std::string dateOf(int64_t time);

protected:
    ScoreTablePanel() = default;

private:
    void refresh();
    void build();
    void addFrame();
    void addRows(float top);
    engine::Button* addButton(const std::string& title, float width, float x, float y, void (ScoreTablePanel::*action)());

    ScoreTable scores;
    int table = ScoreTable::kClassicMedium;
    std::vector<std::vector<std::string>> rows;
    std::function<void()> onCleared;
};

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/input/EventKeyboard.h"
#include "engine/scene/Node.h"

namespace engine {
class Button;
class Event;
class Label;
}  // namespace engine

struct ModeStatistics;

// The player's statistics of one mode, timed beside relaxed, as a table on an opaque panel over
// a fog that keeps the menu behind it from being touched. Two tabs choose the mode; the close
// button and the back key close it. It reads the rules' statistics when made and on refresh.
class StatisticsPanel : public engine::Node {
public:
    static constexpr float kWidth = 560.0f;
    static constexpr float kRowHeight = 34.0f;
    static constexpr float kTabHeight = 44.0f;

    // Mode 0 is classic, any other mode the level mode. onClose runs when the player closes the
    // panel, before it leaves its parent.
    static StatisticsPanel* create(int mode, std::function<void()> onClose = {});
    void refresh();
    void showMode(int mode);
    void close();
    int getMode() const { return mode; }
    // The texts shown, row by row: the name, the timed and the relaxed value.
    const std::vector<std::vector<std::string>>& getRows() const { return rows; }
    engine::Button* getTab(int mode) const { return mode == 0 ? classicTab : levelTab; }
    engine::Button* getCloseButton() const { return closeButton; }

protected:
    StatisticsPanel() = default;

private:
    static std::vector<std::vector<std::string>> rowsOf(const ModeStatistics& timed, const ModeStatistics& relaxed);
    static std::string clearTime(const ModeStatistics& statistics, int level);
    static void addFastestRows(const ModeStatistics& timed, const ModeStatistics& relaxed,
                               std::vector<std::vector<std::string>>& table);
    void build();
    void addFog();
    void addTabs(float top);
    void addCloseButton(float top);
    void addTable(float top);
    engine::Button* makeButton(const std::string& title, float width, std::function<void()> onClick);
    void enableKeys();
    void onKey(engine::EventKeyboard::KeyCode key, engine::Event* event);

    int mode = 1;
    std::vector<std::vector<std::string>> rows;
    std::function<void()> onClose;
    engine::Button* classicTab = nullptr;
    engine::Button* levelTab = nullptr;
    engine::Button* closeButton = nullptr;
};

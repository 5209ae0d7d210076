#pragma once
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Label;
}

struct ModeStatistics;

// The player's statistics of one mode, timed beside relaxed, as a table of labels on a
// dark panel. It reads the rules' statistics when made and on refresh.
class StatisticsPanel : public engine::Node {
public:
    static constexpr float kWidth = 560.0f;
    static constexpr float kRowHeight = 34.0f;

    // Mode 0 is classic, any other mode the level mode.
    static StatisticsPanel* create(int mode);
    void refresh();
    int getMode() const { return mode; }
    // The texts shown, row by row: the name, the timed and the relaxed value.
    const std::vector<std::vector<std::string>>& getRows() const { return rows; }

protected:
    StatisticsPanel() = default;

private:
    static std::vector<std::vector<std::string>> rowsOf(const ModeStatistics& timed, const ModeStatistics& relaxed);
    static std::string clearTime(const ModeStatistics& statistics, int level);
    static void addFastestRows(const ModeStatistics& timed, const ModeStatistics& relaxed,
                               std::vector<std::vector<std::string>>& table);
    void build();

    int mode = 1;
    std::vector<std::vector<std::string>> rows;
};

/*
 * Turns the timed and relaxed records of one mode into rows of text, then into labels. create sets
 * the mode and calls refresh, which refills the rows from g_logic and has build replace the old
 * labels. The rows are kept after drawing, so getRows returns the same texts that were laid out.
 * Without g_logic the table is just its heading.
 */
#include "Game/GUI/StatisticsPanel.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "Common/Toast.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/PlayStatistics.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"

namespace {

constexpr float kFontSize = 22.0f;
constexpr float kPadding = 16.0f;
constexpr int kFastestShown = 5;
// Where each column's text starts, as a share of the panel's width.
constexpr float kColumnStarts[] = {0.04f, 0.56f, 0.78f};

}  // namespace

StatisticsPanel* StatisticsPanel::create(int mode) {
    auto* panel = new StatisticsPanel();
    // Set before refresh, which picks the records by it. Values other than 0 become 1, so getMode
    // returns 0 or 1.
    panel->mode = mode == 0 ? 0 : 1;
    const bool made = panel->init();
    if (made) panel->refresh();
    return engine::autoreleaseIfInitialised(panel, made);
}

// "m:ss", or "-" for a level not cleared.
std::string StatisticsPanel::clearTime(const ModeStatistics& statistics, int level) {
    auto it = statistics.fastestClear.find(level);
    if (it == statistics.fastestClear.end()) return "-";
    // Rounded to whole seconds before the split, so 119.6 gives 2:00 and not 1:60.
    const long seconds = std::lround(it->second);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
    return text;
}

// One row per level cleared in either kind of play, the highest levels when there are many.
void StatisticsPanel::addFastestRows(const ModeStatistics& timed, const ModeStatistics& relaxed,
                                     std::vector<std::vector<std::string>>& table) {
    // The set merges levels found in both records and sorts them. Timed clears of 1, 2, 3 and 7
    // with relaxed clears of 3, 4 and 8 give the rows 8, 7, 4, 3 and 2; level 1 falls past the
    // limit of five.
    std::set<int> levels;
    for (const ModeStatistics* record : {&timed, &relaxed})
        for (const auto& entry : record->fastestClear) levels.insert(entry.first);
    int shown = 0;
    for (auto it = levels.rbegin(); it != levels.rend() && shown < kFastestShown; ++it, ++shown)
        table.push_back({ScreenText::get("STATS_FASTEST", "Fastest, level") + " " + std::to_string(*it),
                         clearTime(timed, *it), clearTime(relaxed, *it)});
}

std::vector<std::vector<std::string>> StatisticsPanel::rowsOf(const ModeStatistics& timed,
                                                              const ModeStatistics& relaxed) {
    // The member pointer reads one field from both records, which keeps the timed value in the
    // second column and the relaxed value in the third, as in the heading.
    const auto row = [&](const char* key, const char* english, int ModeStatistics::*field) {
        return std::vector<std::string>{ScreenText::get(key, english), std::to_string(timed.*field),
                                        std::to_string(relaxed.*field)};
    };
    return {
        row("STATS_PLAYED", "Played", &ModeStatistics::played),
        row("STATS_WON", "Won", &ModeStatistics::won),
        row("STATS_STREAK", "Streak", &ModeStatistics::streak),
        row("STATS_BEST_STREAK", "Best streak", &ModeStatistics::bestStreak),
        row("STATS_BEST_SCORE", "Best score", &ModeStatistics::bestScore),
        row("STATS_HINTS", "Hints used", &ModeStatistics::hints),
        row("STATS_SHUFFLES", "Shuffles used", &ModeStatistics::shuffles),
    };
}

void StatisticsPanel::refresh() {
    rows.clear();
    const char* modeKey = mode == 0 ? "MODE_CLASSIC" : "MODE_LEVEL";
    // The heading must stay the first row, because build colours row 0 differently.
    rows.push_back({ScreenText::get(modeKey, ""), ScreenText::get("STATS_TIMED", "Timed"),
                    ScreenText::get("STATS_RELAXED", "Relaxed")});
    if (g_logic) {
        const PlayStatistics& statistics = g_logic->getStatistics();
        const ModeStatistics& timed = statistics.get(mode, false);
        const ModeStatistics& relaxed = statistics.get(mode, true);
        for (auto& row : rowsOf(timed, relaxed)) rows.push_back(std::move(row));
        addFastestRows(timed, relaxed, rows);
    }
    build();
}

void StatisticsPanel::build() {
    // Old labels and background go first; without this a refresh would draw over the previous
    // table.
    removeAllChildren();
    // The height follows the row count: a heading, seven counters and five fastest rows make 13 *
    // 34 + 32 = 474.
    const float height = kRowHeight * static_cast<float>(rows.size()) + 2 * kPadding;
    setContentSize({kWidth, height});
    setAnchorPoint({0.5f, 0.5f});
    engine::DrawNode* background = engine::DrawNode::create();
    background->drawSolidRect({0, 0}, {kWidth, height}, engine::Color4F(0.05f, 0.08f, 0.16f, 0.88f));
    background->drawRect({0, 0}, {kWidth, height}, engine::Color4F(1.0f, 0.85f, 0.3f, 1.0f));
    // Added before the labels so that it lies under them.
    addChild(background);
    for (size_t r = 0; r < rows.size(); ++r) {
        // y grows upward, so rows are counted down from the top edge: at height 474 row 0 is
        // centred at 441 and row 12 at 33.
        const float y = height - kPadding - kRowHeight * (static_cast<float>(r) + 0.5f);
        // The second bound keeps c inside kColumnStarts if a row has more than three texts.
        for (size_t c = 0; c < rows[r].size() && c < std::size(kColumnStarts); ++c) {
            engine::Label* label = engine::Label::createWithTTF(rows[r][c], Toast::kFont, kFontSize);
            // A label that cannot be made leaves a gap; the others keep their places, which come
            // from r and c.
            if (!label) continue;
            // Anchored at the left edge, so texts in a column line up at their start: 22.4, 313.6
            // and 436.8 across the width of 560.
            label->setAnchorPoint({0.0f, 0.5f});
            label->setPosition(kWidth * kColumnStarts[c], y);
            if (r == 0) label->setTextColor(engine::Color4B(255, 216, 77, 255));
            addChild(label);
        }
    }
}

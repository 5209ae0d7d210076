/*
 * Shows the play statistics of one mode as a table with two tabs, a close button and keyboard
 * control. A refresh turns the current statistics into rows of text, then throws away all child
 * nodes and builds them anew, because the number of rows sets the panel's height. Changing the
 * mode goes through that same path, whether by tab or by key. Rows and widgets are thus a
 * snapshot: later changes in the statistics appear only after another refresh.
 */
#include "Game/GUI/StatisticsPanel.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <set>

#include "BaseGUI/ModalLayer.h"
#include "Common/Toast.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/PlayStatistics.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr float kFontSize = 22.0f;
// Inside the panel picture's frame.
constexpr float kPadding = 30.0f;
constexpr float kFogOpacity = 150.0f;
constexpr float kTabWidth = 200.0f;
constexpr float kCloseSize = 62.0f;
constexpr float kPanelCaps = 60.0f;
const engine::Color3B kChosenTab(255, 216, 77);
const engine::Color3B kOtherTab(235, 225, 205);
// The cream panel, its brown words and the orange of a table's heading, as on the other panels.
const char* const kPanelPicture = "res/Game/4_0000_Group-5.png";
const char* const kClosePicture = "res/GUIDialog/btnClose.png";
const engine::Color4B kInk(91, 52, 22, 255);
const engine::Color4B kHeading(230, 110, 20, 255);
constexpr int kFastestShown = 5;
// Where each column's text starts, as a share of the panel's width.
constexpr float kColumnStarts[] = {0.08f, 0.56f, 0.78f};

}  // namespace

StatisticsPanel* StatisticsPanel::create(int mode, std::function<void()> onClose) {
    auto* panel = new StatisticsPanel();
    // Folded to 0 or 1, because the tabs and showMode() compare the mode with exactly these two
    // values.
    panel->mode = mode == 0 ? 0 : 1;
    panel->onClose = std::move(onClose);
    const bool made = panel->init();
    if (made) {
        panel->refresh();
        // The listener belongs to the panel and not to its children, so it is added once here and
        // outlives every rebuild.
        panel->enableKeys();
    }
    return engine::autoreleaseIfInitialised(panel, made);
}

void StatisticsPanel::showMode(int newMode) {
    const int chosen = newMode == 0 ? 0 : 1;
    // Choosing the tab already shown neither rereads the statistics nor rebuilds the widgets.
    if (chosen == mode) return;
    mode = chosen;
    refresh();
}

void StatisticsPanel::close() {
    // The callback may drop the last reference its owner holds.
    engine::RefPtr<StatisticsPanel> keep(this);
    if (onClose) onClose();
    removeFromParent();
}

void StatisticsPanel::enableKeys() {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKey(key, event); };
    // Scene graph priority gives the key first to what is drawn in front, which is what lets
    // onKey() stop it before it reaches the nodes behind.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// Every key is the panel's while it is up: the menu behind it must not move or start a game.
void StatisticsPanel::onKey(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    using Key = engine::EventKeyboard::KeyCode;
    // Done before the key is looked at, so keys with no meaning here are swallowed too.
    if (event) event->stopPropagation();
    if (key == Key::KEY_BACK || key == Key::KEY_ENTER)
        close();
    else if (key == Key::KEY_LEFT_ARROW)
        showMode(0);
    else if (key == Key::KEY_RIGHT_ARROW)
        showMode(1);
    else if (key == Key::KEY_TAB)
        showMode(mode == 0 ? 1 : 0);
}

// "m:ss", or "-" for a level not cleared.
std::string StatisticsPanel::clearTime(const ModeStatistics& statistics, int level) {
    auto it = statistics.fastestClear.find(level);
    if (it == statistics.fastestClear.end()) return "-";
    // Rounded to whole seconds before the split, so 119.6 becomes 120 and reads "2:00"; rounding
    // the seconds alone would give "1:60".
    const long seconds = std::lround(it->second);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
    return text;
}

// One row per level cleared in either kind of play, the highest levels when there are many.
void StatisticsPanel::addFastestRows(const ModeStatistics& timed, const ModeStatistics& relaxed,
                                     std::vector<std::vector<std::string>>& table) {
    // The set merges the levels of both records without duplicates and keeps them sorted, so
    // walking it backwards gives the highest first. With levels 1 to 4 cleared timed and 3 to 7
    // relaxed, the rows are 7, 6, 5, 4 and 3, and the first three show "-" as the timed value.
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
    // The pointer to member names a counter once and reads it from both records, so the two
    // columns of a row cannot show different counters. The timed value comes first, to match the
    // heading.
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
    // The heading must be the first row, since addTable() colours row 0 as the heading.
    rows.clear();
    // The chosen tab already names the mode.
    rows.push_back({"", ScreenText::get("STATS_TIMED", "Timed"),
                    ScreenText::get("STATS_RELAXED", "Relaxed")});
    // Without the game logic the panel still opens, with the heading as its only row.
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
    removeAllChildren();
    // The old buttons have just been removed, so the pointers are cleared at once; a button that
    // cannot be made again then reads as null through the getters.
    classicTab = levelTab = closeButton = nullptr;
    const float tableHeight = kRowHeight * static_cast<float>(rows.size());
    // The heading and seven counters make 8 rows, 272 points, and a panel 406 high. Five
    // fastest-time rows bring it to 13 rows and 576 points.
    const float height = kPadding + kTabHeight + kPadding + tableHeight + kPadding;
    setContentSize({kWidth, height});
    setAnchorPoint({0.5f, 0.5f});
    // Added before the other children, so it lies behind the picture, the buttons and the text.
    addFog();
    if (engine::ImageView* background = engine::ImageView::create(kPanelPicture)) {
        background->setScale9Enabled(true);
        // The outer 60 points on each side keep their shape while the middle stretches to the
        // table's height.
        background->setCapInsets(kPanelCaps, kPanelCaps, kPanelCaps, kPanelCaps);
        background->setAnchorPoint({0, 0});
        background->setContentSize({kWidth, height});
        background->setPosition({0, 0});
        addChild(background);
    }
    const float tabsTop = height - kPadding;
    addTabs(tabsTop);
    addCloseButton(tabsTop);
    addTable(tabsTop - kTabHeight - kPadding);
}

// The whole screen, wherever the panel stands on it.
void StatisticsPanel::addFog() {
    ModalLayer* fog = ModalLayer::create(kFogOpacity);
    if (!fog) return;
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    const engine::Size& size = getContentSize();
    // Twice the longer screen side, centred on the panel, reaches one full longer side in each
    // direction. On a 1280 by 720 screen that is a square of 2560, which covers the screen as long
    // as the unscaled panel's centre is on it.
    const float side = std::max(screen.width, screen.height) * 2;
    fog->setContentSize({side, side});
    fog->setPosition(size.width / 2 - side / 2, size.height / 2 - side / 2);
    addChild(fog);
}

engine::Button* StatisticsPanel::makeButton(const std::string& title, float width, std::function<void()> onClick) {
    // An empty title marks the close button: it gets its own picture in its own size, and the
    // width passed in is not used.
    engine::Button* button = engine::Button::create(title.empty() ? kClosePicture : "res/Common/9patch.png");
    if (!button) return nullptr;
    if (!title.empty()) {
        button->setScale9Enabled(true);
        button->setContentSize({width, kTabHeight});
    }
    button->setTitleFontName(Toast::kFont);
    button->setTitleFontSize(kFontSize);
    button->setTitleText(title);
    // The button keeps its own copy of the action, because the parameter is gone once this method
    // returns.
    button->addClickEventListener([onClick = std::move(onClick)](engine::Ref*) { onClick(); });
    addChild(button);
    return button;
}

void StatisticsPanel::addTabs(float top) {
    const float y = top - kTabHeight / 2;
    classicTab = makeButton(ScreenText::get("MODE_CLASSIC", "Classic"), kTabWidth, [this] { showMode(0); });
    levelTab = makeButton(ScreenText::get("MODE_LEVEL", "Level"), kTabWidth, [this] { showMode(1); });
    for (int tab = 0; tab < 2; ++tab) {
        engine::Button* button = getTab(tab);
        if (!button) continue;
        // Half a width is added because a button is placed by its centre: the tabs centre on x 130
        // and 360 and cover 30 to 230 and 260 to 460.
        button->setPosition(kPadding + kTabWidth * (static_cast<float>(tab) + 0.5f) + kPadding * static_cast<float>(tab), y);
        // Colour and opacity are set only here; a change of mode shows because the rebuild runs
        // this again.
        button->setTitleColor(tab == mode ? kChosenTab : kOtherTab);
        button->setOpacity(tab == mode ? 255 : 140);
    }
}

void StatisticsPanel::addCloseButton(float top) {
    closeButton = makeButton("", kCloseSize, [this] { close(); });
    // The size serves only to place the button, centred on x 507 and level with the tabs.
    if (closeButton) closeButton->setPosition(kWidth - kPadding - kCloseSize / 2 + 8, top - kTabHeight / 2);
}

void StatisticsPanel::addTable(float top) {
    for (size_t r = 0; r < rows.size(); ++r) {
        // Text is centred in its row, hence the half row. In a panel of 8 rows the top is 302, the
        // heading sits at 285 and the last row at 47, whose lower edge at 30 leaves just the
        // padding.
        const float y = top - kRowHeight * (static_cast<float>(r) + 0.5f);
        // Cells beyond the known column starts are left out instead of reading past the array. The
        // three columns begin at x 44.8, 313.6 and 436.8.
        for (size_t c = 0; c < rows[r].size() && c < std::size(kColumnStarts); ++c) {
            engine::Label* label = engine::Label::createWithTTF(rows[r][c], Toast::kFont, kFontSize);
            if (!label) continue;
            label->setAnchorPoint({0.0f, 0.5f});
            label->setPosition(kWidth * kColumnStarts[c], y);
            label->setTextColor(r == 0 ? kHeading : kInk);
            addChild(label);
        }
    }
}

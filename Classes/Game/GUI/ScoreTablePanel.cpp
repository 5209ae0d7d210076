/*
 * Shows one score table as a framed panel with a row of buttons and lines of text. Changes are not
 * patched in: refresh loads the scores, turns them into rows of strings and calls build, which
 * throws the children away and makes them anew. Choosing a table, clearing the scores and giving a
 * name all end in refresh. The two questions answer through callbacks that hold a reference to the
 * panel.
 */
#include "Game/GUI/ScoreTablePanel.h"

#include <algorithm>
#include <ctime>

#include "Common/Toast.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Game/GUI/ScreenWidgets.h"
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {
constexpr float kFontSize = 19.0f;
constexpr float kRowHeight = 28.0f;
// Inside the picture's frame, as on the panel beside it.
constexpr float kPadding = 36.0f;
constexpr float kPanelCaps = 60.0f;
// The ribbon stands across the top edge; the title sits a little above its middle.
constexpr float kRibbonBelowTop = 12.0f;
constexpr float kTitleSize = 40.0f;
constexpr float kTitleRise = 8.0f;
// Measured from the panel's lower edge: the rows start 32 below it at 344, so the header's middle
// stands at 330.
constexpr float kButtonsY = 376.0f;
constexpr float kButtonGap = 16.0f;
constexpr float kRowsBelowButtons = 32.0f;
// The three widths and two gaps make 540, so the buttons run from kPadding to 576; kWidth has to
// leave room for that.
constexpr float kTableButtonWidth = 220.0f;
constexpr float kNameButtonWidth = 100.0f;
constexpr float kClearButtonWidth = 188.0f;
const engine::Color4B kInk(91, 52, 22, 255);
const engine::Color4B kHeaderInk(200, 96, 20, 255);
// Where each column stands, as a share of the room inside the frame, and how its text hangs there
// (0 left, 1 right).
constexpr float kColumnAt[] = {0.0f, 0.58f, 0.76f, 1.0f};
// Needs one entry for each in kColumnAt, since addRows checks the column number against that array
// alone.
constexpr float kColumnAnchor[] = {0.0f, 0.5f, 1.0f, 1.0f};
}  // namespace

ScoreTablePanel* ScoreTablePanel::create(int table) {
    auto* panel = new ScoreTablePanel();
    const bool made = panel->init();
    if (made) {
        // The table is set before refresh, which reads it; a number out of range becomes the
        // nearest valid one.
        panel->table = std::clamp(table, 0, ScoreTable::kTables - 1);
        panel->refresh();
    }
    return engine::autoreleaseIfInitialised(panel, made);
}

std::string ScoreTablePanel::tableName(int table) {
    switch (table) {
        case ScoreTable::kClassicSmall: return ScreenText::get("SCORES_CLASSIC_SMALL", "Classic · small");
        case ScoreTable::kClassicLarge: return ScreenText::get("SCORES_CLASSIC_LARGE", "Classic · large");
        case ScoreTable::kLevelMode: return ScreenText::get("SCORES_LEVEL_MODE", "Level mode");
        // The medium table's name also serves any number not listed above.
        default: return ScreenText::get("SCORES_CLASSIC_MEDIUM", "Classic · medium");
    }
}

std::string ScoreTablePanel::dateOf(int64_t time) {
    const std::time_t when = static_cast<std::time_t>(time);
    std::tm local{};
    // localtime_r fills the caller's own struct and returns null for a time it cannot express,
    // which shows as a dash.
    if (!localtime_r(&when, &local)) return "-";
    // A four-digit year makes ten characters and the closing zero, well within 16.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

void ScoreTablePanel::showTable(int newTable) {
    table = std::clamp(newTable, 0, ScoreTable::kTables - 1);
    refresh();
}

void ScoreTablePanel::askToClear() {
    if (!g_layerMgr) return;
    // The reference keeps the panel alive while the question is open, even if its screen drops it
    // meanwhile.
    engine::RefPtr<ScoreTablePanel> keep(this);
    g_layerMgr->showDialogBox(ScreenText::get("CLEAR_SCORES_ASK", "Clear every result in the score table?"),
                              [keep] {
                                  keep->scores.clear();
                                  // Loads the scores again before drawing, so the panel shows the
                                  // table as it stands after the clearing.
                                  keep->refresh();
                                  // Only while the panel still stands on its screen.
                                  if (keep->onCleared && keep->getParent()) keep->onCleared();
                              });
}

void ScoreTablePanel::askForName() {
    if (!g_layerMgr) return;
    engine::RefPtr<ScoreTablePanel> keep(this);
    // An account name is only the suggestion while the player has not given a name.
    const std::string suggestion = scores.hasPlayerName() ? scores.playerName() : ScoreTable::accountName();
    g_layerMgr->showNameQuestion(ScreenText::get("PLAYER_NAME_CHANGE", "Your name in the score table:"), suggestion,
                                 [keep](const std::string& name) {
                                     keep->scores.setPlayerName(name, false);
                                     keep->refresh();
                                 });
}

void ScoreTablePanel::refresh() {
    scores.load();
    rows.clear();
    // Row 0 is the header; addRows relies on that for the ink and for noticing an empty table.
    rows.push_back({ScreenText::get("SCORES_NAME", "Name"), ScreenText::get("SCORES_LEVEL", "Level"),
                    ScreenText::get("SCORES_SCORE", "Score"), ScreenText::get("SCORES_DATE", "Date")});
    int rank = 0;
    // Ranks count from 1 in the order entries returns; nothing is sorted here.
    for (const ScoreTable::Entry& entry : scores.entries(table))
        rows.push_back({std::to_string(++rank) + ". " + entry.name, ScreenText::number(entry.level),
                        ScreenText::number(entry.score), dateOf(entry.time)});
    build();
}

void ScoreTablePanel::build() {
    // The buttons go too, so a pointer from addButton must not be kept across a refresh.
    removeAllChildren();
    setContentSize({kWidth, kHeight});
    // Added first, so that buttons and rows lie over the picture.
    addFrame();
    float x = kPadding;
    // Returns the middle of the next button and moves x past it, so the calls must run from left
    // to right: the middles come out at 146, 322 and 482.
    const auto nextButton = [&x](float width) {
        const float middle = x + width / 2;
        x += width + kButtonGap;
        return middle;
    };
    addButton(tableName(table), kTableButtonWidth, nextButton(kTableButtonWidth), kButtonsY,
              &ScoreTablePanel::showNextTable);
    addButton(ScreenText::get("PLAYER_NAME_BUTTON", "Name"), kNameButtonWidth, nextButton(kNameButtonWidth), kButtonsY,
              &ScoreTablePanel::askForName);
    addButton(ScreenText::get("CLEAR_SCORES", "Clear scores"), kClearButtonWidth, nextButton(kClearButtonWidth),
              kButtonsY, &ScoreTablePanel::askToClear);
    addRows(kButtonsY - kRowsBelowButtons);
}

// The panels' picture, nine-sliced to the panel's size, and the ribbon with the title.
void ScoreTablePanel::addFrame() {
    if (engine::ImageView* background = engine::ImageView::create(kPanelPicture)) {
        background->setScale9Enabled(true);
        background->setCapInsets(kPanelCaps, kPanelCaps, kPanelCaps, kPanelCaps);
        // Anchored at its lower left corner, the picture covers the panel from 0, 0 up to its full
        // size.
        background->setAnchorPoint({0, 0});
        background->setContentSize({kWidth, kHeight});
        addChild(background);
    }
    engine::ImageView* ribbon = engine::ImageView::create(kRibbonPicture);
    // The title is the ribbon's child, so without the ribbon there is no title either; the buttons
    // and rows still follow.
    if (!ribbon) return;
    ribbon->setPosition(kWidth / 2, kHeight - kRibbonBelowTop);
    addChild(ribbon);
    if (engine::Label* title =
            ScreenWidgets::outlinedLabel(ScreenText::get("SCORES_TITLE", "Score table"), kTitleSize)) {
        const engine::Size& size = ribbon->getContentSize();
        // Measured in the ribbon's own space, not the panel's.
        title->setPosition(size.width / 2, size.height / 2 + kTitleRise);
        ribbon->addChild(title);
    }
}

engine::Button* ScoreTablePanel::addButton(const std::string& title, float width, float x, float y,
                                           void (ScoreTablePanel::*action)()) {
    engine::Button* button = ScreenWidgets::textButton(width);
    if (!button) return nullptr;
    button->setTitleText(title);
    button->setPosition(x, y);
    // The listener holds a bare this, which fits because the button belongs to the panel as its
    // child.
    button->addClickEventListener([this, action](engine::Ref*) { (this->*action)(); });
    addChild(button);
    return button;
}

void ScoreTablePanel::addRows(float top) {
    const auto place = [this](const std::string& text, float y, size_t column, const engine::Color4B& ink) {
        engine::Label* label = engine::Label::createWithTTF(text, Toast::kFont, kFontSize);
        // A text whose label cannot be made is left out, and the others are still placed.
        if (!label) return;
        label->setAnchorPoint({kColumnAnchor[column], 0.5f});
        label->setPosition(kPadding + (kWidth - 2 * kPadding) * kColumnAt[column], y);
        label->setTextColor(ink);
        addChild(label);
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        // The half puts y on the middle of the row, matching the labels' vertical anchor: 330 for
        // the header, 302 for the first result.
        const float y = top - kRowHeight * (static_cast<float>(r) + 0.5f);
        for (size_t c = 0; c < rows[r].size() && c < std::size(kColumnAt); ++c)
            place(rows[r][c], y, c, r == 0 ? kHeaderInk : kInk);
    }
    // Only the header is there, so the notice stands at 344 - 56 = 288, hung on the left like a
    // name.
    if (rows.size() == 1) place(ScreenText::get("SCORES_EMPTY", "No results yet"), top - kRowHeight * 2, 0, kInk);
}

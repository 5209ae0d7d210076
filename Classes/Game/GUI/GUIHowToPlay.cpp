/*
 * Builds the how-to-play page on top of a screen file: a small drawn example board, an icon and
 * caption for each kind of shift, and the page's texts. showOver() creates the layer and stores
 * the callback, initGUI() makes the drawings with empty captions, and localization() writes the
 * words, so it can run again on the same labels. The button, Enter and the back key all end in
 * close(), which lets the first call through and then runs the callback.
 */
#include "Game/GUI/GUIHowToPlay.h"

#include <iterator>

#include "Engine/GUI/LayerMgr.h"
#include "Engine/GUI/ScreenText.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/Piece.h"
#include "Game/GUI/ShiftIcon.h"
#include "Game/Logic/GameLogic.h"
#include "Utils/Log.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kFogOpacity = 150;
constexpr float kExampleScale = 0.75f;
// In 3 columns the thirteen kinds take five rows, 300 high in all at kShiftRowHeight.
constexpr int kShiftColumns = 3;
constexpr float kShiftRowHeight = 60;
constexpr float kCaptionSize = 14;
const engine::Color4B kInk(91, 52, 22, 255);
const engine::Color4F kPath(0.9f, 0.1f, 0.1f, 1.0f);
const engine::Color4F kMark(1.0f, 0.75f, 0.0f, 1.0f);

// The example's board: two equal pictures (5) that only a line over the top row can join.
constexpr int kExampleRows = 3;
constexpr int kExampleCols = 6;
constexpr int kExample[kExampleRows][kExampleCols] = {{0, 0, 0, 0, 0, 0}, {5, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 6}};
// The line from one picture to the other, cell by cell (row, column): two turns.
constexpr int kExamplePath[][2] = {{1, 0}, {0, 0}, {0, 5}, {1, 5}};

// Indexed by kind from 0, so the order must follow the rules' numbering. An extra string would not
// compile, but a short list would leave null pointers at its end, and shiftCaption() passes these
// on as text.
const char* const kShiftEnglish[GameLogic::kShiftKinds] = {
    "pieces stay in place",       "pieces fall down",
    "pieces rise up",             "pieces slide right",
    "pieces slide left",          "pieces spread out to the left and right",
    "pieces spread out up and down", "pieces spread out to the left and right",
    "pieces spread out up and down", "pieces slide down to the left",
    "pieces slide down to the right", "pieces slide up to the left",
    "pieces slide up to the right"};

void setText(engine::Text* label, const std::string& text) {
    if (label) label->setString(text);
}

// Kinds count from 0 and levels from 1: kind 1 gives "2. " and then the text for SHIFT_1, with
// "pieces fall down" as its English.
std::string shiftCaption(int kind) {
    // The level that first plays the kind, then what it does.
    return std::to_string(kind + 1) + ". " + ScreenText::get("SHIFT_" + std::to_string(kind), kShiftEnglish[kind]);
}
}  // namespace

GUIHowToPlay* GUIHowToPlay::create(int layerId, const std::string& screenFile) {
    auto* layer = new GUIHowToPlay();
    return engine::autoreleaseIfInitialised(layer, layer->init(layerId, screenFile));
}

GUIHowToPlay* GUIHowToPlay::showOver(engine::Node* parent, std::function<void()> onClosed) {
    // A null parent returns at once, without running onClosed.
    if (!parent) return nullptr;
    GUIHowToPlay* page = create(kLayerId, kScreenFile);
    if (!page) {
        // When the page can't be made the callback runs straight away, as if the player had closed
        // it. The pause panel needs this, because its resume hangs on the callback.
        if (onClosed) onClosed();
        return nullptr;
    }
    // Stored before addChild(), so the callback is in place by the time the page can take input.
    page->onClosed = std::move(onClosed);
    parent->addChild(page, LayerMgr::kPanelZOrder);
    return page;
}

void GUIHowToPlay::initGUI() {
    engine::Node* background = getControl("imgBG");
    makeExample(getControl("nodExample", background));
    makeShifts(getControl("nodShifts", background));
    enableKeyBack();
    enableCloseKey();
    enableFog(true, kFogOpacity, [] {});
    showGUI();
}

void GUIHowToPlay::localization() {
    engine::Node* background = getControl("imgBG");
    setText(getLabel("txtTitle", getControl("imgTitle", background)), ScreenText::get("HOWTO_TITLE", "How to play"));
    setText(getLabel("txtRule", background),
            ScreenText::get("HOWTO_RULE", "Choose two equal pictures. They vanish when a line with at most two "
                                          "turns, through empty cells only, joins them."));
    setText(getLabel("txtTools", background),
            ScreenText::get("HOWTO_TOOLS", "Hint: plays a pair for you, then rests for 30 seconds."));
    setText(getLabel("txtShifts", background),
            ScreenText::get("HOWTO_SHIFTS", "After every pair the pieces left shift as the level says:"));
    setText(getLabel("txtKeys", background), ScreenText::get("HOWTO_KEYS", "P, Space: pause · H: hint"));
    // The index is read as the kind, so makeShifts() has to append the captions in kind order.
    for (size_t kind = 0; kind < shiftCaptions.size(); ++kind)
        shiftCaptions[kind]->setString(shiftCaption(static_cast<int>(kind)));
}

void GUIHowToPlay::makeExample(engine::Node* place) {
    if (!place) return;
    example = engine::Node::create();
    place->addChild(example);
    const engine::Size area = place->getContentSize();
    const float width = GUIGame::kCellWidth * kExampleScale;
    const float height = GUIGame::kCellHeight * kExampleScale;
    const auto centre = [&](int row, int col) {
        // Cells are laid out round the middle of the area: column 0 of 6 lies 2.5 widths to the
        // left and column 5 as far to the right. Row 0 of 3 lies one height above the middle,
        // since y grows upwards.
        return engine::Vec2(area.width / 2 + (col - (kExampleCols - 1) / 2.0f) * width,
                            area.height / 2 + ((kExampleRows - 1) / 2.0f - row) * height);
    };
    for (int row = 0; row < kExampleRows; ++row)
        for (int col = 0; col < kExampleCols; ++col) {
            // Zero marks an empty cell, which leaves the top row open for the path.
            if (kExample[row][col] < 1) continue;
            // The cell id counts row by row, so the right-hand 5 in row 1 gets 1 * 6 + 5 = 11.
            Piece* piece = Piece::create(kExample[row][col], row * kExampleCols + col, 0);
            if (!piece) continue;
            piece->setScale(kExampleScale);
            piece->setPosition(centre(row, col));
            example->addChild(piece);
        }
    engine::DrawNode* line = engine::DrawNode::create(4.0f);
    const auto& [firstRow, firstCol] = kExamplePath[0];
    const auto& [lastRow, lastCol] = kExamplePath[std::size(kExamplePath) - 1];
    // Half a cell each way from the centre makes each frame as large as one scaled cell.
    for (const engine::Vec2& end : {centre(firstRow, firstCol), centre(lastRow, lastCol)})
        line->drawRect(end - engine::Vec2(width / 2, height / 2), end + engine::Vec2(width / 2, height / 2), kMark);
    // Starts at 1 because each segment joins a point to the one before it: four points give three
    // segments, up, across and down.
    for (size_t i = 1; i < std::size(kExamplePath); ++i)
        line->drawSegment(centre(kExamplePath[i - 1][0], kExamplePath[i - 1][1]),
                          centre(kExamplePath[i][0], kExamplePath[i][1]), 2.5f, kPath);
    example->addChild(line);
}

void GUIHowToPlay::makeShifts(engine::Node* place) {
    if (!place) return;
    const engine::Size area = place->getContentSize();
    const float columnWidth = area.width / kShiftColumns;
    for (int kind = 0; kind < GameLogic::kShiftKinds; ++kind) {
        const float x = columnWidth * static_cast<float>(kind % kShiftColumns);
        // Rows fill from the top, and the 0.5 moves to the middle of a row. Kind 4 falls in column
        // 1, row 1, so it lies 60 * 1.5 = 90 below the top.
        const float y = area.height - kShiftRowHeight * (static_cast<float>(kind / kShiftColumns) + 0.5f);
        if (ShiftIcon* icon = ShiftIcon::create(kind, kShiftIconSize)) {
            icon->setPosition(x + kShiftIconSize / 2 + 2, y);
            place->addChild(icon);
            shiftIcons.push_back(icon);
        }
        // A column 200 wide leaves 200 - 34 - 10 = 156 for the words. They start 8 past the icon,
        // which keeps 2 free before the next column.
        const float captionWidth = columnWidth - kShiftIconSize - 10;
        engine::Label* caption =
            engine::Label::createWithTTF("", "res/Font/Roboto-Regular.ttf", kCaptionSize,
                                         engine::Size(captionWidth, kShiftRowHeight - 4),
                                         engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
        if (!caption) continue;
        caption->setTextColor(kInk);
        caption->setAnchorPoint(engine::Vec2(0, 0.5f));
        caption->setPosition(x + kShiftIconSize + 8, y);
        place->addChild(caption);
        shiftCaptions.push_back(caption);
    }
}

void GUIHowToPlay::enableCloseKey() {
    listenToKeys([this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        // Other keys return before stopPropagation(), so this listener does not hold them back.
        if (key != engine::EventKeyboard::KeyCode::KEY_ENTER) return;
        close();
        // The screen under the page must not take the same key.
        if (event) event->stopPropagation();
    });
}

void GUIHowToPlay::onButtonRelease(engine::Ref*, int tag) {
    if (tag == kCloseTag) close();
}

void GUIHowToPlay::onBackKeyPress() {
    QLOG("GUIHowToPlay Back key");
    close();
}

void GUIHowToPlay::close() {
    // Input that arrives while the page is already closing stops here; otherwise hideGUI() would
    // run a second time.
    if (closing) return;
    closing = true;
    hideGUI();
    if (onClosed) {
        // Moved to a local and cleared from the member before the call, so the callback stays
        // alive while it runs even if it brings about the end of this page. Nothing after done()
        // touches a member.
        const std::function<void()> done = std::move(onClosed);
        onClosed = nullptr;
        done();
    }
}

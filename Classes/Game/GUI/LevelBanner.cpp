#include "Game/GUI/LevelBanner.h"

#include <algorithm>

#include "Game/GUI/BoardView.h"
#include "Game/GUI/GameHud.h"
#include "Game/GUI/PlayControls.h"
#include "Game/GUI/ShiftBanner.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"

namespace {
constexpr float kMargin = 14.0f;
}  // namespace

void LevelBanner::showWhenUncovered(bool screenCovered) {
    if (pendingLevel < 1 || screenCovered) return;
    ShiftBanner::show(&screen, room(), pendingLevel, kZOrder);
    pendingLevel = 0;
}

// A node's box in the screen's space, or none for a node not in a tree.
engine::Rect LevelBanner::screenBox(const engine::Node* node) const {
    if (!node || !node->getParent()) return {};
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 low = screen.convertToNodeSpace(node->getParent()->convertToWorldSpace(box.origin));
    const engine::Vec2 high =
        screen.convertToNodeSpace(node->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()}));
    return {low, engine::Size(high.x - low.x, high.y - low.y)};
}

// The clock runs from the deal on, so the banner covers no piece: it takes the band of the play
// controls, right of them, or, when the board reaches down into that band, the room above the
// board between the pause button and the time bar.
engine::Rect LevelBanner::room() const {
    const engine::Size size = screen.getContentSize();
    const engine::Rect inner = board.innerRect();
    float left = 0, top = inner.getMinY();
    const engine::Button* undo = controls ? controls->getUndoButton() : nullptr;
    if (undo) {
        const engine::Rect band = undo->getBoundingBox();
        left = band.getMaxX() + kMargin;
        top = std::min(top, band.getMaxY() + kMargin);
    }
    if (top >= ShiftBanner::kHeight) return {left, 0, size.width - left - kMargin, top};
    const engine::Rect pause = screenBox(hud.getPauseButton());
    const engine::Rect bar = screenBox(hud.getTimeBar());
    const float from = pause.size.width > 0 ? pause.getMaxX() + kMargin : 0;
    const float to = bar.size.width > 0 ? bar.getMinX() - kMargin : size.width;
    return {from, inner.getMaxY(), to - from, size.height - inner.getMaxY()};
}

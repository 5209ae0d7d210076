#include "Game/GUI/ShiftIcon.h"

#include "Game/GUI/LevelShift.h"
#include "engine/scene/DrawNode.h"

namespace {
const engine::Color4F kBadge(0.35f, 0.2f, 0.09f, 1.0f);
const engine::Color4F kRim(0.98f, 0.85f, 0.45f, 1.0f);
const engine::Color4F kArrow(1.0f, 1.0f, 1.0f, 1.0f);
constexpr float kRadius = ShiftIcon::kSize / 2;
constexpr float kHead = 5.0f;
constexpr float kLine = 1.6f;

// Which way each kind's pieces move, as a step (x right, y up); the spreading kinds show two
// arrows from the middle outwards along that step and its opposite.
struct Arrows {
    float dx, dy;
    int count;
};
constexpr float kDiagonal = 0.7071f;
const Arrows kArrows[LevelShift::kKinds] = {
    {0, 0, 0},
    {0, -1, 1},
    {0, 1, 1},
    {1, 0, 1},
    {-1, 0, 1},
    {1, 0, 2},
    {0, 1, 2},
    {1, 0, 2},
    {0, 1, 2},
    {-kDiagonal, -kDiagonal, 1},
    {kDiagonal, -kDiagonal, 1},
    {-kDiagonal, kDiagonal, 1},
    {kDiagonal, kDiagonal, 1},
};
}  // namespace

ShiftIcon* ShiftIcon::create() {
    auto* icon = new ShiftIcon();
    return engine::autoreleaseIfInitialised(icon, icon->initIcon());
}

bool ShiftIcon::initIcon() {
    if (!engine::Node::init()) return false;
    setContentSize({kSize, kSize});
    setAnchorPoint({0.5f, 0.5f});
    drawing = engine::DrawNode::create(kLine * 2);
    addChild(drawing);
    return true;
}

// An arrow through the centre, from `from` to `to` along (dx, dy), times the badge's radius.
void ShiftIcon::drawArrow(float dx, float dy, float from, float to) {
    const engine::Vec2 centre(kRadius, kRadius);
    const engine::Vec2 direction(dx, dy);
    const engine::Vec2 tail = centre + direction * (from * kRadius);
    const engine::Vec2 tip = centre + direction * (to * kRadius);
    drawing->drawSegment(tail, tip, kLine, kArrow);
    const engine::Vec2 side(-dy, dx);
    const engine::Vec2 back = tip - direction * kHead;
    const engine::Vec2 head[3] = {tip + direction * 1.5f, back + side * kHead, back - side * kHead};
    drawing->drawSolidPoly(head, 3, kArrow);
}

void ShiftIcon::showLevel(int level) {
    kind = LevelShift::kind(level);
    drawing->clear();
    drawing->drawSolidCircle({kRadius, kRadius}, kRadius, 0, 32, kRim);
    drawing->drawSolidCircle({kRadius, kRadius}, kRadius - 2, 0, 32, kBadge);
    const Arrows& arrows = kArrows[kind];
    if (arrows.count == 0) {
        drawing->drawDot({kRadius, kRadius}, 3.5f, kArrow);
    } else if (arrows.count == 1) {
        drawArrow(arrows.dx, arrows.dy, -0.55f, 0.6f);
    } else {
        drawArrow(arrows.dx, arrows.dy, 0.12f, 0.62f);
        drawArrow(-arrows.dx, -arrows.dy, 0.12f, 0.62f);
    }
}

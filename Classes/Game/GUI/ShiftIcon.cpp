#include "Game/GUI/ShiftIcon.h"

#include <cmath>

namespace {
const engine::Color4F kInk(0.36f, 0.2f, 0.09f, 1.0f);
const engine::Color4F kPlate(1.0f, 0.86f, 0.55f, 1.0f);
constexpr float kHeadAngle = 0.5f;
}  // namespace

ShiftIcon* ShiftIcon::create(int kind, float size) {
    auto* icon = new ShiftIcon();
    if (!icon->init()) return engine::autoreleaseIfInitialised(icon, false);
    icon->kind = kind;
    icon->size = size;
    icon->setContentSize(engine::Size(size, size));
    icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    icon->drawKind();
    return engine::autoreleaseIfInitialised(icon, true);
}

void ShiftIcon::drawArrow(const engine::Vec2& from, const engine::Vec2& to) {
    drawSegment(from, to, size * 0.045f, kInk);
    const float angle = std::atan2(to.y - from.y, to.x - from.x);
    const float head = size * 0.22f;
    for (float side : {kHeadAngle, -kHeadAngle}) {
        const engine::Vec2 back(to.x - head * std::cos(angle + side), to.y - head * std::sin(angle + side));
        drawSegment(to, back, size * 0.045f, kInk);
    }
}

// Kinds 7 and 8 move the pieces as 5 and 6 do, and look the same.
void ShiftIcon::drawKind() {
    const float c = size / 2;
    const float r = size * 0.34f;
    drawSolidCircle(engine::Vec2(c, c), size * 0.5f, 0, 32, kPlate);
    const engine::Vec2 centre(c, c);
    switch (kind) {
        case 1: drawArrow({c, c + r}, {c, c - r}); break;
        case 2: drawArrow({c, c - r}, {c, c + r}); break;
        case 3: drawArrow({c - r, c}, {c + r, c}); break;
        case 4: drawArrow({c + r, c}, {c - r, c}); break;
        case 5:
        case 7:
            drawArrow({c - r * 0.15f, c}, {c - r, c});
            drawArrow({c + r * 0.15f, c}, {c + r, c});
            break;
        case 6:
        case 8:
            drawArrow({c, c + r * 0.15f}, {c, c + r});
            drawArrow({c, c - r * 0.15f}, {c, c - r});
            break;
        case 9: drawArrow({c + r * 0.7f, c + r * 0.7f}, {c - r * 0.7f, c - r * 0.7f}); break;
        case 10: drawArrow({c - r * 0.7f, c + r * 0.7f}, {c + r * 0.7f, c - r * 0.7f}); break;
        case 11: drawArrow({c + r * 0.7f, c - r * 0.7f}, {c - r * 0.7f, c + r * 0.7f}); break;
        case 12: drawArrow({c - r * 0.7f, c - r * 0.7f}, {c + r * 0.7f, c + r * 0.7f}); break;
        default: drawDot(centre, size * 0.12f, kInk); break;
    }
}

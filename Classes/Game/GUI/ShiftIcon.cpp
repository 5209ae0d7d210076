/*
 * Draws a small arrow picture on a round plate, with every measure a share of the icon's size, so
 * it keeps its proportions at any size. Creation stores the kind and size before drawing, because
 * the drawing reads both. The picture is drawn once, at creation, and nothing here redraws it.
 */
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
        // The two head strokes run back from the tip, 0.5 radians (about 29 degrees) to either
        // side of the shaft. For an arrow pointing right at size 100, they end about 19.3 left of
        // the tip and 10.5 above and below it.
        const engine::Vec2 back(to.x - head * std::cos(angle + side), to.y - head * std::sin(angle + side));
        drawSegment(to, back, size * 0.045f, kInk);
    }
}

// Kinds 7 and 8 move the pieces as 5 and 6 do; their arrows end at bars, the edges the halves pack against.
void ShiftIcon::drawKind() {
    const float c = size / 2;
    // At size 100 the centre is 50 and the reach 34, so a full vertical arrow runs between y 84
    // and y 16, inside the plate's radius of 50.
    const float r = size * 0.34f;
    drawSolidCircle(engine::Vec2(c, c), size * 0.5f, 0, 32, kPlate);
    const engine::Vec2 centre(c, c);
    const float bar = size * 0.16f;
    const float width = size * 0.045f;
    switch (kind) {
        // The y axis points up, so going from c + r to c - r is a fall.
        case 1: drawArrow({c, c + r}, {c, c - r}); break;
        case 2: drawArrow({c, c - r}, {c, c + r}); break;
        case 3: drawArrow({c - r, c}, {c + r, c}); break;
        case 4: drawArrow({c + r, c}, {c - r, c}); break;
        case 5:
            // Both arrows start a little off the centre, which leaves a gap between their tails:
            // 10.2 at size 100.
            drawArrow({c - r * 0.15f, c}, {c - r, c});
            drawArrow({c + r * 0.15f, c}, {c + r, c});
            break;
        case 6:
            drawArrow({c, c + r * 0.15f}, {c, c + r});
            drawArrow({c, c - r * 0.15f}, {c, c - r});
            break;
        case 7:
            // The tips stop at 0.8 of the reach, so that the bars at the full reach stand clear of
            // them: 27.2 against 34 from the centre at size 100.
            drawArrow({c - r * 0.1f, c}, {c - r * 0.8f, c});
            drawArrow({c + r * 0.1f, c}, {c + r * 0.8f, c});
            drawSegment({c - r, c - bar}, {c - r, c + bar}, width, kInk);
            drawSegment({c + r, c - bar}, {c + r, c + bar}, width, kInk);
            break;
        case 8:
            drawArrow({c, c + r * 0.1f}, {c, c + r * 0.8f});
            drawArrow({c, c - r * 0.1f}, {c, c - r * 0.8f});
            drawSegment({c - bar, c + r}, {c + bar, c + r}, width, kInk);
            drawSegment({c - bar, c - r}, {c + bar, c - r}, width, kInk);
            break;
        // 0.7 of the reach along both axes puts the ends about 0.99 of it from the centre, so
        // diagonal arrows look as long as straight ones.
        case 9: drawArrow({c + r * 0.7f, c + r * 0.7f}, {c - r * 0.7f, c - r * 0.7f}); break;
        case 10: drawArrow({c - r * 0.7f, c + r * 0.7f}, {c + r * 0.7f, c - r * 0.7f}); break;
        case 11: drawArrow({c + r * 0.7f, c - r * 0.7f}, {c - r * 0.7f, c + r * 0.7f}); break;
        case 12: drawArrow({c - r * 0.7f, c - r * 0.7f}, {c + r * 0.7f, c + r * 0.7f}); break;
        // Kind 0 and any number outside 1 to 12 end here.
        default: drawDot(centre, size * 0.12f, kInk); break;
    }
}

#pragma once
#include "engine/scene/DrawNode.h"

// A small drawn arrow picture of one of the thirteen ways the pieces shift after a match: a dot
// for none, one arrow for a fall, a rise, a slide or a diagonal, two arrows for a spread (ending
// at bars on its second level).
class ShiftIcon : public engine::DrawNode {
public:
    static ShiftIcon* create(int kind, float size);
    int getKind() const { return kind; }

protected:
    ShiftIcon() = default;

private:
    void drawKind();
    void drawArrow(const engine::Vec2& from, const engine::Vec2& to);

    int kind = 0;
    float size = 0.0f;
};

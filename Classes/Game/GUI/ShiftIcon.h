#pragma once
#include "engine/scene/Node.h"

namespace engine {
class DrawNode;
}

// A small round badge with arrows that show which way the pieces move after a match on the
// level being played; a dot for a level on which nothing moves.
class ShiftIcon : public engine::Node {
public:
    static constexpr float kSize = 34.0f;

    static ShiftIcon* create();
    void showLevel(int level);
    // The kind drawn, -1 before a level is shown.
    int getKind() const { return kind; }

protected:
    ShiftIcon() = default;

private:
    using engine::Node::init;
    bool initIcon();
    void drawArrow(float dx, float dy, float from, float to);

    engine::DrawNode* drawing = nullptr;
    int kind = -1;
};

#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
}

// The strip across the board when a level starts, naming the level and how its pieces move
// ("Level 5 — pieces slide left"). It comes in, stays a moment and goes away by itself.
class ShiftBanner : public engine::Node {
public:
    static constexpr int kTag = 0x5B;
    static constexpr float kShownSeconds = 2.2f;

    // Replaces a banner already shown in `parent`; placed at `place` in it.
    static ShiftBanner* show(engine::Node* parent, const engine::Vec2& place, int level, int zOrder);
    const std::string& getText() const { return text; }

protected:
    ShiftBanner() = default;

private:
    using engine::Node::init;
    bool init(int level);

    std::string text;
};

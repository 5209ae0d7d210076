#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Label;
}

// The strip shown when a level starts, naming the level and how its pieces move ("Level 5 —
// pieces slide left"), in a free room beside the board. It comes in, stays a moment and goes
// away by itself.
class ShiftBanner : public engine::Node {
public:
    static constexpr int kTag = 0x5B;
    static constexpr float kShownSeconds = 2.2f;

    static constexpr float kHeight = 44.0f;

    // Replaces a banner already shown in `parent`; centred in `room` (in the parent's space) and
    // scaled down when it is wider than the room.
    static ShiftBanner* show(engine::Node* parent, const engine::Rect& room, int level, int zOrder);
    const std::string& getText() const { return text; }

protected:
    ShiftBanner() = default;

private:
    using engine::Node::init;
    bool init(int level);

    std::string text;
};

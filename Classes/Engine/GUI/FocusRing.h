#pragma once

namespace engine {
class DrawNode;
class Node;
}  // namespace engine

// A yellow ring round the round button the keyboard has chosen, drawn in the button's parent.
class FocusRing {
public:
    // Draws the ring round target, moving it to target's parent when needed.
    void showAround(engine::Node* target);
    void hide();
    // The ring, or null before it was first shown.
    engine::DrawNode* getNode() const { return ring; }

private:
    engine::DrawNode* ring = nullptr;
};

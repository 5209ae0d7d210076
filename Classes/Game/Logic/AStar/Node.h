#pragma once
#include <cstdint>

#include "Game/Logic/AStar/Vec2i.h"

namespace AStar {

// One search state: a cell reached by the chain of parents, together with the direction of
// the step into it and the turns the chain has made. Two chains meeting in the same cell
// with a different direction or turn count are different states, because the turns left
// decide where each may still go.
struct Node {
    uint32_t G = 0;
    uint32_t H = 0;
    Vec2i position;
    // The node the chain came from; the cells between the two, if any, lie straight along
    // `direction` (a stretch on which the chain could not turn needs no nodes of its own).
    Node* parent = nullptr;
    // Index into the step table of the step from parent to this node; -1 for the start.
    int8_t direction = -1;
    // Direction changes along the chain from the start to this node.
    int8_t turns = 0;

    Node() = default;
    Node(Vec2i position_, Node* parent_) : position(position_), parent(parent_) {}

    uint32_t getScore() const { return G + H; }
};

}  // namespace AStar

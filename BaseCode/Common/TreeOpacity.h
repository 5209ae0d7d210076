#pragma once
#include <cstdint>

namespace engine {
class Node;
}

// Gives every descendant of node, at every depth, the same opacity.
void setDescendantsOpacity(engine::Node* node, uint8_t opacity);

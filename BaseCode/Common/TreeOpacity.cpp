/*
 * Walks the tree depth first, parents before children; the starting node keeps its own opacity.
 */
#include "Common/TreeOpacity.h"

#include "engine/scene/Node.h"

void setDescendantsOpacity(engine::Node* node, uint8_t opacity) {
    if (!node) return;
    for (engine::Node* child : node->getChildren()) {
        child->setOpacity(opacity);
        setDescendantsOpacity(child, opacity);
    }
}

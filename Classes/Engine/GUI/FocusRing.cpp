/*
 * Reuses one draw node for every target: created on first use, moved between parents, redrawn at
 * each showing and merely made invisible by hiding.
 */
#include "Engine/GUI/FocusRing.h"

#include <algorithm>

#include "engine/scene/DrawNode.h"
#include "engine/scene/Node.h"

namespace {
constexpr float kRingWidth = 4.0f;
constexpr float kRingMargin = 5.0f;
constexpr unsigned kRingSegments = 48;
constexpr int kRingZOrder = 100;
const engine::Color4F kRingColor(1.0f, 0.84f, 0.2f, 1.0f);
}  // namespace

void FocusRing::showAround(engine::Node* target) {
    engine::Node* parent = target ? target->getParent() : nullptr;
    if (!parent) return;
    if (!ring) {
        ring = engine::DrawNode::create(kRingWidth);
        if (!ring) return;
        parent->addChild(ring, kRingZOrder);
    } else if (ring->getParent() != parent) {
        // Removal drops the old parent's reference, possibly the last; this one keeps the node
        // alive until the new parent holds it.
        ring->retain();
        ring->removeFromParent();
        parent->addChild(ring, kRingZOrder);
        ring->release();
    }
    const engine::Rect box = target->getBoundingBox();
    // Half the longer side plus the margin: an 80 by 60 box gives 40 + 5 = 45.
    const float radius = std::max(box.size.width, box.size.height) / 2 + kRingMargin;
    ring->clear();
    ring->drawCircle({box.getMidX(), box.getMidY()}, radius, 0, kRingSegments, false, kRingColor);
    ring->setVisible(true);
}

void FocusRing::hide() {
    if (ring) ring->setVisible(false);
}

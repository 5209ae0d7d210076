/*
 * Draws children through a mask made by the stencil node. The stencil is not in the child list, so
 * this class retains it and passes on the enter, exit and cleanup calls itself. The same stencil
 * visit serves drawing and, through a probe at one point, hit testing.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/CoverageProbe.h"
#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    auto* node = new ClippingNode();
    return autoreleaseIfInitialised(node, node->init());
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    const bool initialised = node->init();
    if (initialised) node->setStencil(stencil);
    return autoreleaseIfInitialised(node, initialised);
}

ClippingNode::~ClippingNode() {
    if (m_stencil) m_stencil->release();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == m_stencil) return;
    // Retained before the old stencil is released, since the old one may hold the last reference
    // to the new one.
    if (stencil) stencil->retain();
    if (m_stencil) {
        // A stencil leaving a running node must be exited here, as no parent will do it.
        if (m_stencil->isRunning()) m_stencil->onExit();
        m_stencil->release();
    }
    m_stencil = stencil;
    if (m_stencil && isRunning()) m_stencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil) m_stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (m_stencil) m_stencil->onEnterTransitionDidFinish();
}

// The stencil goes first on the way out, the reverse of the order on entering.
void ClippingNode::onExitTransitionDidStart() {
    if (m_stencil) m_stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (m_stencil && m_stencil->isRunning()) m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (m_stencil) m_stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const VisitState& parent) {
    if (!isVisible()) return;
    const VisitState self = selfState(parent);
    if (!m_stencil) {
        visitChildren(renderer, self, true);
        return;
    }
    // The order matters: what is drawn before beginClipContent forms the mask, and what follows it
    // is clipped until endClip.
    renderer.beginClip(m_inverted, m_alphaThreshold);
    m_stencil->visit(renderer, childState(self));
    renderer.beginClipContent();
    visitChildren(renderer, self, true);
    renderer.endClip();
}

bool ClippingNode::hidesDescendantsAt(const Vec2& worldPoint) const {
    if (!m_stencil) return false;
    // Normal clipping hides where the stencil is not drawn (false == false); inverted clipping
    // hides where it is (true == true).
    return isStencilDrawnAt(worldPoint) == m_inverted;
}

bool ClippingNode::isStencilDrawnAt(const Vec2& worldPoint) const {
    if (!m_stencil) return false;
    CoverageProbe probe(worldPoint);
    VisitState self;
    self.transform = getNodeToWorldTransform();
    self.opacity = getDisplayedOpacity();
    m_stencil->visit(probe, childState(self));
    return probe.isCovered(m_alphaThreshold);
}

}  // namespace engine

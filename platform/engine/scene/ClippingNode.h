#pragma once
#include "engine/scene/Node.h"

namespace engine {

// Shows its children only where its stencil node draws (alpha above the threshold), or,
// inverted, only where it does not. Without a stencil the children show unclipped.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    Node* getStencil() const { return m_stencil; }
    // The stencil is placed in this node's space, like a child, but never drawn itself.
    void setStencil(Node* stencil);
    // 0..1; 1 (the default) counts every pixel the stencil draws at all.
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const VisitState& parent) override;
    // Outside what the stencil draws (inverted: inside it) the children are neither seen nor touched.
    bool hidesDescendantsAt(const Vec2& worldPoint) const override;
    // Whether the stencil, as drawn now, passes the threshold at a world point.
    bool isStencilDrawnAt(const Vec2& worldPoint) const;

protected:
    ClippingNode() = default;

private:
    Node* m_stencil = nullptr;
    float m_alphaThreshold = 1.0f;
    bool m_inverted = false;
};

}  // namespace engine

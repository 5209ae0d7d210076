#pragma once
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour; its alpha is the node's opacity.
class ColorLayer : public Layer {
public:
    // Full screen.
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const VisitState& self) override;

protected:
    ColorLayer() = default;
};

}  // namespace engine

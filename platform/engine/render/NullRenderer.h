#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing: headless runs, and tests that only need the tree walked.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(Size outputSize = {1280, 720}) : m_outputSize(outputSize) {}

    Size getOutputSize() const override { return m_outputSize; }
    void beginFrame(const Color4B&) override { resetDrawCalls(); }
    void endFrame() override {}
    void drawTriangles(Texture2D*, const Vertex*, size_t, const int*, size_t) override { countDrawCall(); }
    void drawQuad(Texture2D*, const Vec2 (&)[4], const Rect&, const Color4B&) override { countDrawCall(); }

private:
    Size m_outputSize;
};

}  // namespace engine

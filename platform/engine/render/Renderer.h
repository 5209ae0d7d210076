#pragma once
#include <cstddef>

#include "engine/base/Geometry.h"
#include "engine/render/Vertex.h"

namespace engine {

class Texture2D;

// Where the scene is drawn. Coordinates are output pixels (origin top left, y down);
// colours are straight (not premultiplied) alpha, blended over what is there.
class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    virtual Size getOutputSize() const = 0;
    virtual void beginFrame(const Color4B& clearColor) = 0;
    virtual void endFrame() = 0;

    // Triangles; a null texture fills with the vertex colours.
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                               size_t indexCount) = 0;
    // A textured quad, corners in the order bottom-left, bottom-right, top-right, top-left of
    // the texels rectangle (in texture pixels, origin top left), modulated by colour.
    virtual void drawQuad(Texture2D* texture, const Vec2 (&corners)[4], const Rect& texels, const Color4B& color);

    // Clipping: what is drawn between beginClip and beginClipContent is the stencil; what is
    // drawn between beginClipContent and endClip shows only where the stencil's alpha exceeds
    // the threshold (any alpha at all for a threshold of 1), or, inverted, only where it does
    // not. Clips nest.
    virtual void beginClip(bool /*inverted*/, float /*alphaThreshold*/) {}
    virtual void beginClipContent() {}
    virtual void endClip() {}

    // Draw calls (triangle batches and quads) of the current or last frame.
    size_t getDrawCalls() const { return m_drawCalls; }

    // Textures tell every live renderer when they go, so backends can drop their copies.
    static void textureDestroyed(const Texture2D* texture);

protected:
    virtual void forgetTexture(const Texture2D* /*texture*/) {}
    void countDrawCall() { ++m_drawCalls; }
    void resetDrawCalls() { m_drawCalls = 0; }

private:
    size_t m_drawCalls = 0;
};

}  // namespace engine

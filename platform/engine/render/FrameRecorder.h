#pragma once
#include <cstddef>

#include "engine/base/Geometry.h"
#include "engine/render/FrameRecording.h"
#include "engine/render/Vertex.h"

namespace engine {

class Texture2D;

// Records a frame of a picture of a fixed size, leaving out drawings that change none of its
// pixels: fully transparent ones and those wholly beyond the picture's edges.
class FrameRecorder {
public:
    FrameRecorder(int pictureWidth, int pictureHeight) : m_width(pictureWidth), m_height(pictureHeight) {}

    void begin(const Color4B& clearColor) { m_frame.clear(clearColor); }
    // Whether the quad was recorded. Corners must lie along the axes (see canRecordQuad).
    bool addQuad(Texture2D* texture, const Vec2 (&corners)[4], const Rect& texels, const Color4B& color);
    // Whether the triangles were recorded.
    bool addTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                      size_t indexCount);
    void beginClip(bool inverted, float alphaThreshold) { m_frame.beginClip(inverted, alphaThreshold); }
    void beginClipContent() { m_frame.beginClipContent(); }
    void endClip() { m_frame.endClip(); }
    // Closes what a faulty tree left open; the frame is then complete.
    void finish() { m_frame.finish(); }

    // Quads are recorded as quads when they lie along the axes; others go as two triangles.
    static bool canRecordQuad(const Vec2 (&corners)[4]);

    FrameRecording& frame() { return m_frame; }
    const FrameRecording& frame() const { return m_frame; }

private:
    bool outsidePicture(const Vec2* points, size_t count) const;

    int m_width = 0, m_height = 0;
    FrameRecording m_frame;
};

}  // namespace engine

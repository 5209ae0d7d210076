/*
 * Filters drawings on their way into a FrameRecording, so that those which cannot change a pixel
 * never become commands. Transparency is tested first, then position against the picture's edges,
 * and the result tells the caller whether a command was added.
 */
#include "engine/render/FrameRecorder.h"

#include <algorithm>

#include "engine/render/CommandShapes.h"

namespace engine {

bool FrameRecorder::canRecordQuad(const Vec2 (&corners)[4]) {
    return command_shapes::axisAligned(corners[0], corners[1], corners[2], corners[3]);
}

bool FrameRecorder::addQuad(Texture2D* texture, const Vec2 (&corners)[4], const Rect& texels, const Color4B& color) {
    // Fully transparent, it changes no pixel (a faded-out spark), not even in a stencil.
    if (!texture || color.a == 0) return false;
    if (outsidePicture(corners, 4)) return false;
    m_frame.addQuad(texture, corners, texels, color);
    return true;
}

bool FrameRecorder::addTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                                 size_t indexCount) {
    if (vertexCount == 0 || indexCount == 0) return false;
    // One vertex with some alpha is enough to keep the batch, since colour is blended between
    // vertices.
    if (std::all_of(vertices, vertices + vertexCount, [](const Vertex& v) { return v.color.a == 0; })) return false;
    float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
    for (size_t i = 1; i < vertexCount; ++i) {
        minX = std::min(minX, vertices[i].position.x), maxX = std::max(maxX, vertices[i].position.x);
        minY = std::min(minY, vertices[i].position.y), maxY = std::max(maxY, vertices[i].position.y);
    }
    // Two opposite corners are enough, because the edge test looks at x and y separately.
    const Vec2 bounds[2] = {{minX, minY}, {maxX, maxY}};
    if (outsidePicture(bounds, 2)) return false;
    m_frame.addTriangles(texture, vertices, vertexCount, indices, indexCount);
    return true;
}

bool FrameRecorder::outsidePicture(const Vec2* points, size_t count) const {
    // Whatever lies wholly beyond the picture changes nothing in it (sparks flying off the top).
    bool left = true, right = true, above = true, below = true;
    // All points must lie beyond the same edge, and touching it counts as beyond: in a picture 100
    // wide, x from 100 to 120 is dropped and 99.5 to 120 is kept. A slanted shape passing a corner
    // may be kept without touching the picture, which costs only a needless drawing.
    for (size_t i = 0; i < count; ++i) {
        left = left && points[i].x <= 0;
        right = right && points[i].x >= static_cast<float>(m_width);
        above = above && points[i].y <= 0;
        below = below && points[i].y >= static_cast<float>(m_height);
    }
    return left || right || above || below;
}

}  // namespace engine

#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Vertex.h"

namespace engine {

class Texture2D;

// One frame's drawing, kept as a list so the backend can tell an unchanged frame from a new one
// before drawing anything, and can look ahead at a clip's stencil before choosing how to clip.
class FrameRecording {
public:
    enum class Kind : std::uint8_t { Quad, Triangles, BeginClip, ClipContent, EndClip };
    struct Command {
        Kind kind = Kind::Quad;
        Texture2D* texture = nullptr;
        // Quad: corners (bottom-left, bottom-right, top-right, top-left), texels and colour.
        Vec2 corners[4];
        Rect texels;
        Color4B color;
        // Triangles: ranges in the vertex and index lists.
        std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        // BeginClip.
        bool inverted = false;
        float alphaThreshold = 1.0f;
        bool operator==(const Command&) const = default;
    };

    void clear(const Color4B& clearColor);
    void addQuad(Texture2D* texture, const Vec2 (&corners)[4], const Rect& texels, const Color4B& color);
    void addTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                      size_t indexCount);
    void beginClip(bool inverted, float alphaThreshold);
    void beginClipContent();
    void endClip();
    // Closes clips a faulty tree left open.
    void finish();

    const Color4B& clearColor() const { return m_clearColor; }
    const std::vector<Command>& commands() const { return m_commands; }
    const Vertex* vertices(const Command& command) const { return m_vertices.data() + command.firstVertex; }
    const int* indices(const Command& command) const { return m_indices.data() + command.firstIndex; }
    bool usesTexture(const Texture2D* texture) const;
    // Makes drawing `index` draw as drawing `index` of `other` does (corners or vertices, texels,
    // colours); both are the same kind of drawing with as many vertices.
    void drawAs(size_t index, const FrameRecording& other);

    // Whether both draw exactly the same picture.
    bool operator==(const FrameRecording& other) const;

private:
    Color4B m_clearColor;
    std::vector<Command> m_commands;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<bool> m_openClipsInStencil;
};

}  // namespace engine

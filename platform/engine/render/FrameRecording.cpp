/*
 * Stores a frame as a flat list of commands, with the vertices and indices of all triangle batches
 * in two shared arrays that commands refer to by position. A stack with one flag for each open
 * clip keeps clip commands in order: begin, content, end. A frame starts with clear() and is
 * complete after finish().
 */
#include "engine/render/FrameRecording.h"

#include <algorithm>

namespace engine {

void FrameRecording::clear(const Color4B& clearColor) {
    m_clearColor = clearColor;
    m_commands.clear();
    m_vertices.clear();
    m_indices.clear();
    m_openClipsInStencil.clear();
}

void FrameRecording::addQuad(Texture2D* texture, const Vec2 (&corners)[4], const Rect& texels, const Color4B& color) {
    Command& command = m_commands.emplace_back();
    command.kind = Kind::Quad;
    command.texture = texture;
    std::copy(std::begin(corners), std::end(corners), command.corners);
    command.texels = texels;
    command.color = color;
}

// Gives a command the geometry and colours of the one at the same index in `other`, keeping its
// own texture and indices. The index must exist in both recordings and name the same kind of
// command; triangles are overwritten in place, which is why their vertex counts have to match.
void FrameRecording::drawAs(size_t index, const FrameRecording& other) {
    Command& command = m_commands[index];
    const Command& source = other.m_commands[index];
    if (command.kind == Kind::Quad) {
        std::copy(std::begin(source.corners), std::end(source.corners), command.corners);
        command.texels = source.texels;
        command.color = source.color;
    } else if (command.kind == Kind::Triangles && command.vertexCount == source.vertexCount) {
        std::copy(other.vertices(source), other.vertices(source) + source.vertexCount,
                  m_vertices.begin() + command.firstVertex);
    }
}

void FrameRecording::addTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                                  size_t indexCount) {
    Command& command = m_commands.emplace_back();
    command.kind = Kind::Triangles;
    command.texture = texture;
    // Positions rather than pointers, as the arrays may move when they grow; each must be read
    // before the batch is appended.
    command.firstVertex = static_cast<std::uint32_t>(m_vertices.size());
    command.vertexCount = static_cast<std::uint32_t>(vertexCount);
    command.firstIndex = static_cast<std::uint32_t>(m_indices.size());
    // The count holds as given because a bad index is replaced by 0, not dropped: with 4 vertices,
    // 0, 1, 7 is stored as 0, 1, 0. Indices count from the batch's own first vertex.
    command.indexCount = static_cast<std::uint32_t>(indexCount);
    m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
    // Indices outside the batch's vertices would read past them on replay.
    for (size_t i = 0; i < indexCount; ++i)
        m_indices.push_back(indices[i] >= 0 && static_cast<size_t>(indices[i]) < vertexCount ? indices[i] : 0);
}

void FrameRecording::beginClip(bool inverted, float alphaThreshold) {
    Command& command = m_commands.emplace_back();
    command.kind = Kind::BeginClip;
    command.inverted = inverted;
    command.alphaThreshold = alphaThreshold;
    m_openClipsInStencil.push_back(true);
}

void FrameRecording::beginClipContent() {
    // Without an open clip, or when its content has already started, the call is ignored, so a
    // clip gets one ClipContent at most.
    if (m_openClipsInStencil.empty() || !m_openClipsInStencil.back()) return;
    m_openClipsInStencil.back() = false;
    m_commands.emplace_back().kind = Kind::ClipContent;
}

void FrameRecording::endClip() {
    if (m_openClipsInStencil.empty()) return;
    // Adds the ClipContent of a clip that never reached its content, so each recorded EndClip
    // follows one. It has to run before the pop, while the flag is still there.
    beginClipContent();
    m_openClipsInStencil.pop_back();
    m_commands.emplace_back().kind = Kind::EndClip;
}

void FrameRecording::finish() {
    while (!m_openClipsInStencil.empty()) endClip();
}

bool FrameRecording::usesTexture(const Texture2D* texture) const {
    return std::any_of(m_commands.begin(), m_commands.end(),
                       [texture](const Command& command) { return command.texture == texture; });
}

// Commands are compared together with the arrays they point into; the stack of open clips is left
// out.
bool FrameRecording::operator==(const FrameRecording& other) const {
    return m_clearColor == other.m_clearColor && m_commands == other.m_commands && m_vertices == other.m_vertices &&
           m_indices == other.m_indices;
}

}  // namespace engine

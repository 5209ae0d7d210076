/*
 * Tells whether a frame covers its picture by reducing the frame to comparable drawings in known()
 * and reusing the stored answer when they and the letterbox match; on nullopt the caller works the
 * answer out and hands it to remember().
 */
#include "engine/render/WholeFrameCover.h"

#include <utility>

namespace engine {

WholeFrameCover::Drawing WholeFrameCover::drawingOf(const FrameRecording::Command& command,
                                                    const TrianglesCover& trianglesCover) {
    Drawing drawing;
    drawing.kind = command.kind;
    if (command.kind == FrameRecording::Kind::Quad) {
        drawing.texture = command.texture;
        for (int i = 0; i < 4; ++i) drawing.corners[i] = command.corners[i];
        drawing.texels = command.texels;
        drawing.alpha = command.color.a;
    }
    if (command.kind == FrameRecording::Kind::Triangles) drawing.cover = trianglesCover(command);
    return drawing;
}

std::optional<bool> WholeFrameCover::known(const FrameRecording& frame, const Letterbox& letterbox,
                                           const TrianglesCover& trianglesCover) {
    m_asked.clear();
    for (const FrameRecording::Command& command : frame.commands())
        m_asked.push_back(drawingOf(command, trianglesCover));
    // Tests that an answer is stored, not that it is true: a remembered false is reused as well.
    const bool same = m_covered && letterbox == m_letterbox && m_asked == m_drawings;
    m_letterbox = letterbox;
    // The swap makes this frame the next one's reference and keeps both vectors' storage for
    // reuse.
    std::swap(m_asked, m_drawings);
    if (same) return m_covered;
    m_covered.reset();
    return std::nullopt;
}

void WholeFrameCover::remember(bool covered) { m_covered = covered; }

void WholeFrameCover::forget() { m_covered.reset(); }

}  // namespace engine

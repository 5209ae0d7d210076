#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/FrameRecording.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PixelRect.h"

namespace engine {

// Whether a frame's opaque drawings cover all of its picture, kept for the frames after it. The
// answer follows from the letterbox and from what each drawing may cover alone, and while the
// board or a menu animates those stay the same from frame to frame: comparing them is much
// cheaper than taking every cover away from the picture again.
class WholeFrameCover {
public:
    // What a batch of triangles surely covers alone (output pixels).
    using TrianglesCover = std::function<PixelRect(const FrameRecording::Command&)>;

    // The answer kept for the last frame, when `frame` in `letterbox` would get the same one.
    std::optional<bool> known(const FrameRecording& frame, const Letterbox& letterbox,
                              const TrianglesCover& trianglesCover);
    // The answer for the frame last asked about.
    void remember(bool covered);
    // After a picture changed: what its drawings cover may have changed too.
    void forget();

private:
    // What a drawing's cover follows from: a picture's place, texels and alpha, or the cover
    // itself for triangles (cheap to work out).
    struct Drawing {
        FrameRecording::Kind kind = FrameRecording::Kind::Quad;
        const Texture2D* texture = nullptr;
        Vec2 corners[4];
        Rect texels;
        std::uint8_t alpha = 0;
        PixelRect cover;
        bool operator==(const Drawing&) const = default;
    };

    static Drawing drawingOf(const FrameRecording::Command& command, const TrianglesCover& trianglesCover);

    Letterbox m_letterbox;
    std::vector<Drawing> m_drawings;
    std::vector<Drawing> m_asked;
    std::optional<bool> m_covered;
};

}  // namespace engine

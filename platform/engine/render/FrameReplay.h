#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/render/ClipReplay.h"
#include "engine/render/FrameBands.h"
#include "engine/render/FrameRecording.h"
#include "engine/render/FrameUnderlay.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PixelRect.h"
#include "engine/render/QuadReplay.h"
#include "engine/render/ReplayContext.h"
#include "engine/render/ReplayTextures.h"
#include "engine/render/TriangleReplay.h"
#include "engine/render/WholeFrameCover.h"

struct SDL_Renderer;

namespace engine {

class Texture2D;

// Draws a recorded frame on an SDL device, letter-boxed, whole or again in a few regions over
// what the output holds: quads (QuadReplay), triangle batches (TriangleReplay) and clips
// (ClipReplay) each by a part of its own. Owns what it makes on the device for this, and the
// underlay a frame redrawn in regions copies from.
class FrameReplay {
public:
    // `window`: the output is a window's back buffer (black bars around the picture).
    FrameReplay(SDL_Renderer* device, int pictureWidth, int pictureHeight, bool window);
    ~FrameReplay();
    FrameReplay(const FrameReplay&) = delete;
    FrameReplay& operator=(const FrameReplay&) = delete;

    // Pictures scaled on the fly are drawn unfiltered (for the software renderer, where a
    // filtered scaled copy costs many times a plain one).
    void setUnfilteredWhileScaling(bool unfiltered) { m_quads.setUnfilteredWhileScaling(unfiltered); }

    // A whole frame in a large output is drawn in bands (FrameBands) unless told otherwise.
    void setDrawnInBands(bool banded) { m_banded = banded; }

    void drawWhole(const FrameRecording& frame, const Letterbox& letterbox);
    // The whole frame, keeping what its first `count` commands draw as the underlay.
    void drawWholeKeeping(const FrameRecording& frame, const Letterbox& letterbox, size_t count);
    // The frame drawn again only in `regions` (picture pixels) over what the output holds;
    // returns where, in output pixels.
    std::vector<PixelRect> drawRegions(const FrameRecording& frame, const Letterbox& letterbox,
                                       const std::vector<PixelRect>& regions);

    size_t underlayCount() const { return m_underlay.count(); }
    void dropUnderlay() { m_underlay.drop(); }
    // Pictures the last frame drew scaled on the fly, without a resampled copy yet (picture pixels).
    std::vector<PixelRect> takeProvisional() { return std::exchange(m_context.provisional, {}); }
    // Copies and triangle batches the device was given for the last frame drawn.
    size_t deviceDraws() const { return m_context.deviceDraws; }
    // Pixels the last frame drawn sent through render targets for shaped stencils.
    size_t maskedPixels() const { return m_context.maskedPixels; }
    // Shaped clips the last frame drawn composited (one draw call each).
    size_t compositedClips() const { return m_context.compositedClips; }

    // Whether the drawings of `frame` from the one at `from` on (outside any clip) together hide
    // all the output pixels a redraw of `region` (picture pixels) would touch under opaque
    // pixels, in the output the last frame was drawn for.
    bool hides(const FrameRecording& frame, size_t from, const PixelRect& region);
    // Whether the opaque drawings of `frame` hide all of the picture (`hides` for all of it), the
    // answer kept while they stay the same from frame to frame.
    bool coversPicture(const FrameRecording& frame);

    void forget(const Texture2D* texture);
    // Frees every device object (before the device goes).
    void release();

private:
    using Command = FrameRecording::Command;
    using Kind = FrameRecording::Kind;

    void finishFrame();
    // The bands a whole frame is drawn in, one after another (none: drawn at once).
    std::vector<PixelRect> bandsOf(const FrameRecording& frame);
    // Adds what commands [begin, end) hold that bands must not cut (`outermost`: outside any clip).
    void keptWhole(const FrameRecording& frame, size_t begin, size_t end, bool outermost, FrameBands::Kept& kept);
    static size_t matchingEnd(const FrameRecording& frame, size_t begin);
    static bool nestsClips(const FrameRecording& frame, size_t begin, size_t end);
    PixelRect toOutput(const PixelRect& region) const;
    // The last drawing of `frame` (outside any clip) that hides all of `region` under opaque pixels.
    size_t lastCovering(const FrameRecording& frame, const PixelRect& region);
    bool opaque(const FrameRecording& frame, const Command& command);
    // The output pixels (from the picture's corner) an opaque drawing surely covers; empty for
    // any other drawing.
    PixelRect opaqueOutputRect(const FrameRecording& frame, const Command& command);
    void useLetterbox();
    void prepareBackBuffer();
    // Fills the output around the picture black.
    void clearBars();
    // Draws commands [begin, end) in `state`.
    void replay(size_t begin, size_t end, const DrawState& state);
    // Whether a drawing lies wholly outside the state's clip, so drawing it changes nothing.
    bool outsideClip(const Command& command, const DrawState& state) const;

    ReplayContext m_context;
    bool m_window = false;
    bool m_banded = true;
    // The device's clears are passes of the CPU over every pixel (the software renderer).
    bool m_clearsOnCpu = false;
    ReplayTextures m_textures;
    QuadReplay m_quads;
    TriangleReplay m_triangles;
    ClipReplay m_clips;
    FrameUnderlay m_underlay;
    WholeFrameCover m_wholeCover;
};

}  // namespace engine

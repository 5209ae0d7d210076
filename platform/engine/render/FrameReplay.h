#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/CommandShapes.h"
#include "engine/render/ComposedCopies.h"
#include "engine/render/FrameRecording.h"
#include "engine/render/FrameUnderlay.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PixelRect.h"
#include "engine/render/ScaledCopies.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_FRect;

namespace engine {

class Texture2D;

// Draws a recorded frame on an SDL device, letter-boxed: axis-aligned quads as plain copies
// (from a resampled copy where the size stays, or as one copy of two pictures composed), on the
// software renderer a picture turned as a whole as one turned copy, other triangles as geometry and one-colour rectangles as fills. A clip whose stencil is one solid
// axis-aligned rectangle becomes the device's clip rectangle; any other stencil is applied
// through render targets covering only the region it can affect. Owns what it makes on the
// device for this, and the underlay a frame redrawn in regions copies from.
class FrameReplay {
public:
    // `window`: the output is a window's back buffer (black bars around the picture).
    FrameReplay(SDL_Renderer* device, int pictureWidth, int pictureHeight, bool window);
    ~FrameReplay();
    FrameReplay(const FrameReplay&) = delete;
    FrameReplay& operator=(const FrameReplay&) = delete;

    // Pictures scaled on the fly are drawn unfiltered (for the software renderer, where a
    // filtered scaled copy costs many times a plain one).
    void setUnfilteredWhileScaling(bool unfiltered) { m_unfilteredWhileScaling = unfiltered; }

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
    std::vector<PixelRect> takeProvisional() { return std::exchange(m_provisional, {}); }
    // Copies and triangle batches the device was given for the last frame drawn.
    size_t deviceDraws() const { return m_deviceDraws; }
    // Pixels the last frame drawn sent through render targets for shaped stencils.
    size_t maskedPixels() const { return m_maskedPixels; }
    // Shaped clips the last frame drawn composited (one draw call each).
    size_t compositedClips() const { return m_compositedClips; }

    void forget(const Texture2D* texture);
    // Frees every device object (before the device goes).
    void release();

private:
    using Command = FrameRecording::Command;
    using Kind = FrameRecording::Kind;
    struct ClipTargets {
        SDL_Texture* stencil = nullptr;
        SDL_Texture* content = nullptr;
        SDL_Texture* composite = nullptr;
        int width = 0, height = 0;
    };
    // What drawing goes into now: the target's origin in picture pixels and the clip, if any.
    struct DrawState {
        SDL_Texture* target = nullptr;
        int originX = 0, originY = 0;
        bool clipped = false;
        PixelRect clip;  // picture pixels
    };

    void start(const FrameRecording& frame, const Letterbox& letterbox);
    void finishFrame();
    SDL_Texture* deviceTexture(Texture2D* texture);
    // Smallest alpha over a texture's texels (cached), for telling solid stencils.
    int minimumAlpha(Texture2D* texture, const PixelRect& texels);
    PixelRect toOutput(const PixelRect& region) const;
    // The last drawing (outside any clip) that hides all of `region` under opaque pixels.
    size_t lastCovering(const PixelRect& region);
    bool opaque(const Command& command);
    void useLetterbox();
    void prepareBackBuffer();
    void applyState(const DrawState& state);
    void clearRegion(const PixelRect& region, const DrawState& state);
    PixelRect drawableArea(const DrawState& state) const;
    // Draws commands [begin, end) and returns end.
    size_t replay(size_t begin, size_t end, const DrawState& state);
    // Whether a drawing lies wholly outside the state's clip, so drawing it changes nothing.
    bool outsideClip(const Command& command, const DrawState& state) const;
    size_t replayClip(size_t begin, const DrawState& state);
    void replayShapedClip(size_t begin, size_t content, size_t end, const PixelRect& region, const DrawState& state);
    void compositeClip(const Command& clip, ClipTargets& targets, const PixelRect& region, const DrawState& outer);
    void replayQuad(const Command& command, const DrawState& state);
    // A picture drawn whole over the one before (a piece's picture on its tile) as one copy of
    // the two composed; false when they are not such a pair, or not composed yet.
    bool replayComposed(const Command& under, const Command& over, const DrawState& state);
    // Where a plain (unmirrored, untinted) picture lands, edges on whole output pixels.
    std::optional<PixelRect> snappedOutputRect(const Command& command) const;
    void replayTriangles(const Command& command, const DrawState& state);
    // A whole picture turned about its centre, as one turned copy.
    void replayTurned(const Command& command, const command_shapes::TurnedPicture& turned, const DrawState& state);
    void useScaleMode(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination);
    bool solidRectangle(size_t begin, size_t end, float alphaThreshold, PixelRect& rect);
    PixelRect boundsOf(size_t begin, size_t end) const;
    size_t matchingCommand(size_t begin, Kind kind) const;
    ClipTargets* clipTargets(size_t depth, int width, int height);

    SDL_Renderer* m_device = nullptr;
    int m_width = 0, m_height = 0;
    bool m_window = false;
    bool m_unfilteredWhileScaling = false;
    // The software renderer copies a turned picture for a fraction of what filling its two
    // triangles costs.
    bool m_turnedAsCopies = false;
    const FrameRecording* m_frame = nullptr;  // while one is drawn
    Letterbox m_letterbox;
    std::unordered_map<const Texture2D*, SDL_Texture*> m_textures;
    std::unordered_map<const Texture2D*, std::vector<std::pair<PixelRect, int>>> m_minimumAlphas;
    FrameUnderlay m_underlay;
    ComposedCopies m_composed;
    ScaledCopies m_scaledCopies;
    uint64_t m_framesDrawn = 0;
    std::vector<PixelRect> m_provisional;
    size_t m_deviceDraws = 0;
    size_t m_maskedPixels = 0;
    size_t m_compositedClips = 0;
    std::vector<ClipTargets> m_clipTargets;  // pooled by depth
    size_t m_clipDepth = 0;
    std::vector<SDL_Vertex> m_geometry;
    std::vector<uint32_t> m_stencilPixels;
    std::vector<uint32_t> m_contentPixels;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <optional>

#include "engine/render/ComposedCopies.h"
#include "engine/render/FrameRecording.h"
#include "engine/render/PixelRect.h"
#include "engine/render/ReplayContext.h"
#include "engine/render/ScaledCopies.h"

struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace engine {

class ReplayTextures;
class Texture2D;

// Draws a frame's axis-aligned quads: as plain copies, from a resampled copy where a picture
// keeps a size other than its own, or as one copy of two pictures composed (a piece's picture
// on its tile). Owns the resampled and composed copies.
class QuadReplay {
public:
    QuadReplay(ReplayContext& context, ReplayTextures& textures);

    // Pictures scaled on the fly are drawn unfiltered (for the software renderer, where a
    // filtered scaled copy costs many times a plain one).
    void setUnfilteredWhileScaling(bool unfiltered) { m_unfilteredWhileScaling = unfiltered; }

    void draw(const FrameRecording::Command& command, const DrawState& state);
    // A picture drawn whole over the one before (a piece's picture on its tile) as one copy of
    // the two composed; false when they are not such a pair, or not composed yet.
    bool drawComposed(const FrameRecording::Command& under, const FrameRecording::Command& over,
                      const DrawState& state);

    // Whether `draw` would scale the picture on the fly now, having no resampled copy for its
    // size (drawn straight into the picture).
    bool scaledOnTheFly(const FrameRecording::Command& command) const;

    // Whether `drawComposed` would draw the pair from a composed copy kept now (straight into the picture).
    bool composedReady(const FrameRecording::Command& under, const FrameRecording::Command& over) const;

    // Drops the copies the frame just drawn did not use.
    void finishFrame();
    void forget(const Texture2D* texture);
    // Frees every device object (before the device goes).
    void release();

private:
    // Where a plain (unmirrored, untinted) picture lands, edges on whole output pixels.
    std::optional<PixelRect> snappedOutputRect(const FrameRecording::Command& command) const;
    // Where a picture drawn at `destination` (picture pixels) lands in output pixels when that is
    // another size than its texels', each edge rounded once; none at its own size.
    std::optional<PixelRect> scaledOutputRect(const SDL_FRect& destination, const PixelRect& texels) const;
    // Where `command` is drawn in `state`, picture pixels.
    static SDL_FRect destinationOf(const FrameRecording::Command& command, const DrawState& state);
    // A picture over the one that holds it: the key of their composed copy, and where the lower lands.
    struct ComposedPair {
        ComposedCopies::Key key;
        PixelRect under;
    };
    std::optional<ComposedPair> composedPair(const FrameRecording::Command& under, const FrameRecording::Command& over,
                                             const DrawState& state) const;
    void useScaleMode(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination) const;
    // Whether a copy of `source` to `destination` lands at the texels' own size in output pixels.
    bool atOwnSize(const SDL_Rect& source, const SDL_FRect& destination) const;
    // Whether a copy to `destination` starts on a whole output pixel.
    bool onWholePixels(const SDL_FRect& destination) const;
    static bool withinPicture(const Texture2D* texture, const PixelRect& texels);
    // The sheet holding `texture`, with `source` moved to its place there; null when in none.
    SDL_Texture* sheetTexture(Texture2D* texture, SDL_Rect& source);

    ReplayContext& m_context;
    ReplayTextures& m_textures;
    bool m_unfilteredWhileScaling = false;
    ComposedCopies m_composed;
    ScaledCopies m_scaledCopies;
};

}  // namespace engine

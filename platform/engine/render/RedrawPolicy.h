#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/FrameRecording.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PixelRect.h"

namespace engine {

// How a frame just recorded replaces the one drawn last: not at all when it draws the same
// picture, whole, or (on a device whose output keeps its pixels) only where it changed, and
// when what stays the same is worth capturing as an underlay. Keeps the counts it decides by.
class RedrawPolicy {
public:
    struct Plan {
        enum class Kind {
            Keep,          // the frame drawn last stays; the new one is not taken
            Nothing,       // taken, but it changes no pixel of the picture
            Whole,         // drawn whole
            WholeKeeping,  // drawn whole, capturing its first `keep` commands as the underlay
            Regions,       // drawn again only in `regions` (picture pixels)
        };
        Kind kind = Kind::Keep;
        std::vector<PixelRect> regions;
        size_t keep = 0;
        // The underlay no longer holds what the new frame's first commands draw.
        bool dropUnderlay = false;
    };

    // What stays the same is counted in stretches of this many frames.
    static constexpr uint64_t kFramesPerStretch = 120;
    // The underlay is captured at most once in this many frames drawn...
    static constexpr uint64_t kFramesBetweenCaptures = 30;
    // ...and only for at least this many more commands kept than it holds.
    static constexpr size_t kLeastGain = 8;
    // With partial redraw, a drawing that moved less than this (output pixels) and faded by
    // no more steps than this since it was drawn changes too little to be seen: it stays as
    // drawn, for at most kMostFramesPassed frames in a row, so an animation that comes to rest
    // is always drawn where it rests.
    static constexpr float kUnseenMotion = 0.5f;
    static constexpr int kUnseenFade = 3;
    static constexpr int kMostFramesPassed = 3;

    // Whether the drawings of `frame` from the one at `from` on (outside any clip) together hide
    // all of `region` (picture pixels) under opaque pixels, as the output shows them.
    using Cover = std::function<bool(const FrameRecording& frame, size_t from, const PixelRect& region)>;

    RedrawPolicy(int pictureWidth, int pictureHeight) : m_width(pictureWidth), m_height(pictureHeight) {}
    // How the policy tells changes that nothing shows (an animation under an opaque panel).
    void setCover(Cover cover) { m_cover = std::move(cover); }

    // Whether frames may be drawn again only where they changed.
    void setPartialRedraw(bool partial) { m_partialRedraw = partial; }
    bool partialRedraw() const { return m_partialRedraw; }
    // Whether changes too small to be seen are passed over on a device that draws every frame
    // whole (always so with partial redraw): a frame whose every change is such is then kept.
    void setPassUnseenChanges(bool pass) { m_passUnseenChanges = pass; }
    // The next frame is drawn whole even if it equals the last (the output's contents were lost).
    void invalidate() { m_invalidated = true; }

    // Makes the drawings of `next` that changed too little from `drawn` to be seen draw as
    // they were drawn, so only what a player can see changing is drawn again; call before plan.
    void passUnseenChanges(const FrameRecording& drawn, FrameRecording& next, const Letterbox& output);
    // Decides for the frame `next` after `drawn`, shown through `output`, with an underlay of
    // `underlayCount` leading commands; a plan other than Keep takes `next` as the frame drawn.
    Plan plan(const FrameRecording& drawn, const FrameRecording& next, const Letterbox& output, size_t underlayCount);
    // Pictures the frame just drawn scaled on the fly (picture pixels): the next frame draws
    // them again, even if nothing else changed.
    void noteProvisional(std::vector<PixelRect> regions) { m_provisional = std::move(regions); }

private:
    // Keeps count of what stays the same; returns how many leading commands are worth keeping.
    size_t noteUnchanged(bool sameOutput, size_t unchanged);
    bool shouldCaptureUnderlay(const FrameRecording& frame, size_t steady, size_t underlayCount) const;
    // Whether every clip opened before the command at `index` is closed there.
    static bool outsideClips(const FrameRecording& frame, size_t index);
    Plan drawnPlan(const FrameRecording& next, std::vector<PixelRect>* damage, size_t steady, size_t underlayCount);
    // Drops the regions whose changes all lie under a drawing that hides them and stays the same.
    void dropHidden(const FrameRecording& drawn, const FrameRecording& next, std::vector<PixelRect>& damage) const;

    int m_width = 0, m_height = 0;
    Cover m_cover;
    bool m_partialRedraw = false;
    bool m_passUnseenChanges = false;
    bool m_invalidated = true;
    Letterbox m_letterbox;  // the output the frame drawn last was drawn for
    std::vector<PixelRect> m_provisional;
    // The fewest leading commands frames had in common with the one before, in this stretch of
    // frames and the last.
    size_t m_stretchLowest = SIZE_MAX;
    size_t m_lastStretchLowest = SIZE_MAX;
    uint64_t m_framesInStretch = 0;
    uint64_t m_framesSinceCapture = 1000;
    // For each drawing, the frames in a row it stayed as drawn for changing too little to be seen.
    std::vector<int> m_framesPassed;
};

}  // namespace engine

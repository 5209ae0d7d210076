#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/FrameRecording.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PixelRect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// What drawing goes into now: the target's origin in picture pixels and the clip, if any.
struct DrawState {
    SDL_Texture* target = nullptr;
    int originX = 0, originY = 0;
    bool clipped = false;
    PixelRect clip;  // picture pixels
};

// What the parts of a replay share while one frame is drawn: the device, the frame, where it
// goes in the output, and what drawing it cost.
struct ReplayContext {
    ReplayContext(SDL_Renderer* device, int pictureWidth, int pictureHeight)
        : device(device), width(pictureWidth), height(pictureHeight) {}

    // Begins a frame: its counts start again.
    void start(const FrameRecording& drawn, const Letterbox& output);

    // Sets the device's target and clip for drawing in `state`.
    void applyState(const DrawState& state) const;
    // Fills `region` (picture pixels) with the frame's clear colour, or with nothing in a target.
    void clearRegion(const PixelRect& region, const DrawState& state) const;
    // The picture pixels drawing in `state` can change.
    PixelRect drawableArea(const DrawState& state) const;
    // The pixels commands [begin, end) of the frame can touch.
    PixelRect boundsOf(size_t begin, size_t end) const;

    SDL_Renderer* device = nullptr;
    int width = 0, height = 0;                // the picture's
    const FrameRecording* frame = nullptr;    // while one is drawn
    Letterbox letterbox;
    // Frames drawn so far: copies made for what stays drawn the same way are counted in them.
    uint64_t framesDrawn = 0;
    // Pictures drawn scaled on the fly, without a resampled copy yet (picture pixels).
    std::vector<PixelRect> provisional;
    size_t deviceDraws = 0;
    size_t maskedPixels = 0;
    size_t compositedClips = 0;
};

}  // namespace engine

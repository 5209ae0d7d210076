/*
 * Keeps what one frame's replay shares and turns picture coordinates into SDL calls. A frame must
 * begin with start, because clearRegion and boundsOf read through the frame pointer it stores.
 * clearRegion binds nothing itself, so its fill lands in whatever target and clip applyState set
 * last.
 */
#include "engine/render/ReplayContext.h"

#include <SDL.h>

#include "engine/render/DevicePixels.h"
#include "engine/render/FrameDamage.h"

namespace engine {

void ReplayContext::start(const FrameRecording& drawn, const Letterbox& output) {
    frame = &drawn;
    letterbox = output;
    maskedPixels = 0;
    deviceDraws = 0;
    compositedClips = 0;
    provisional.clear();
}

void ReplayContext::applyState(const DrawState& state) const {
    if (SDL_GetRenderTarget(device) != state.target) SDL_SetRenderTarget(device, state.target);
    if (!state.clipped) {
        SDL_RenderSetClipRect(device, nullptr);
        return;
    }
    // SDL wants the clip relative to the target: a clip at x 120 in a target whose origin is 100
    // starts at 20.
    const SDL_Rect clip{state.clip.x - state.originX, state.clip.y - state.originY, state.clip.w, state.clip.h};
    SDL_RenderSetClipRect(device, &clip);
}

void ReplayContext::clearRegion(const PixelRect& region, const DrawState& state) const {
    const Color4B& clear = state.target ? Color4B(0, 0, 0, 0) : frame->clearColor();
    const SDL_FRect rect = device_pixels::nudged(
        {static_cast<float>(region.x - state.originX), static_cast<float>(region.y - state.originY),
         static_cast<float>(region.w), static_cast<float>(region.h)},
        letterbox.scaleX(), letterbox.scaleY());
    // Without blending the fill replaces what is there; blended, the transparent black used for a
    // target would leave the old pixels standing.
    SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRectF(device, &rect);
    SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_BLEND);
}

PixelRect ReplayContext::drawableArea(const DrawState& state) const {
    const PixelRect picture{0, 0, width, height};
    return state.clipped ? state.clip.intersection(picture) : picture;
}

PixelRect ReplayContext::boundsOf(size_t begin, size_t end) const {
    PixelRect bounds;
    const auto& commands = frame->commands();
    for (size_t i = begin; i < end; ++i) bounds = bounds.united(FrameDamage::boundsOf(*frame, commands[i]));
    return bounds;
}

}  // namespace engine

#include "engine/render/FrameUnderlay.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/DevicePixels.h"

namespace engine {
namespace {
using device_pixels::kNudge;
}  // namespace

FrameUnderlay::~FrameUnderlay() { release(); }

void FrameUnderlay::release() {
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
    m_width = m_height = 0;
    m_count = 0;
}

bool FrameUnderlay::capture(SDL_Renderer* device, const Letterbox& letterbox, int pictureWidth, int pictureHeight,
                            size_t count) {
    m_count = 0;
    // The size the device gives a copy as wide and high as the picture, so drawing it back is
    // a plain copy with no resampling.
    const int width =
        std::min(letterbox.width(), static_cast<int>(static_cast<float>(pictureWidth) * letterbox.scaleX() + kNudge));
    const int height =
        std::min(letterbox.height(), static_cast<int>(static_cast<float>(pictureHeight) * letterbox.scaleY() + kNudge));
    if (width <= 0 || height <= 0) return false;
    if (!m_texture || width != m_width || height != m_height) {
        release();
        m_texture = SDL_CreateTexture(device, device_pixels::kFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!m_texture) {
            ENGINE_LOG("cannot keep a %dx%d picture: %s", width, height, SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeNearest);
        m_width = width;
        m_height = height;
    }
    // Unscaled and with no viewport, the rectangle read is in output pixels.
    SDL_RenderSetScale(device, 1.0f, 1.0f);
    SDL_RenderSetViewport(device, nullptr);
    SDL_RenderSetClipRect(device, nullptr);
    // Read straight into the kept texture: no second copy of a whole picture stays on the heap.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(m_texture, nullptr, &pixels, &pitch) != 0) {
        ENGINE_LOG("cannot keep the picture: %s", SDL_GetError());
        return false;
    }
    const SDL_Rect area{letterbox.x(), letterbox.y(), width, height};
    const bool read = SDL_RenderReadPixels(device, &area, device_pixels::kFormat, pixels, pitch) == 0;
    if (!read) ENGINE_LOG("cannot keep the picture: %s", SDL_GetError());
    SDL_UnlockTexture(m_texture);
    if (!read) return false;
    m_count = count;
    return true;
}

void FrameUnderlay::draw(SDL_Renderer* device, int pictureWidth, int pictureHeight) const {
    if (!m_texture || m_count == 0) return;
    const SDL_Rect source{0, 0, m_width, m_height};
    float scaleX = 1.0f, scaleY = 1.0f;
    // The scale comes from the device, so after a capture, which sets it to 1, the caller must
    // restore its own before drawing.
    SDL_RenderGetScale(device, &scaleX, &scaleY);
    const SDL_FRect whole = device_pixels::nudged(
        {0.0f, 0.0f, static_cast<float>(pictureWidth), static_cast<float>(pictureHeight)}, scaleX, scaleY);
    SDL_RenderCopyF(device, m_texture, &source, &whole);
}

}  // namespace engine

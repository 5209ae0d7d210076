#pragma once
#include <cstddef>

#include "engine/render/Letterbox.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The picture the first drawings of a frame make, kept at output size while they stay the
// same, so a frame redrawn in a few regions copies what lies under its changes instead of
// drawing it all again (the board and the fog under a panel whose buttons shine).
class FrameUnderlay {
public:
    FrameUnderlay() = default;
    ~FrameUnderlay();
    FrameUnderlay(const FrameUnderlay&) = delete;
    FrameUnderlay& operator=(const FrameUnderlay&) = delete;

    // How many leading commands of the frame drawn the kept picture holds; 0 when none.
    size_t count() const { return m_count; }
    void drop() { m_count = 0; }
    // Frees the device texture (before the device goes).
    void release();
    // Keeps what the back buffer shows now, taken to be the first `count` commands drawn.
    // The device's viewport, scale and clip are reset; the caller sets its own again.
    bool capture(SDL_Renderer* device, const Letterbox& letterbox, int pictureWidth, int pictureHeight, size_t count);
    // Copies the kept picture, pixel for pixel, under the device's current clip (with the
    // letterbox viewport and scale in use, as when it was captured).
    void draw(SDL_Renderer* device, int pictureWidth, int pictureHeight) const;

private:
    SDL_Texture* m_texture = nullptr;
    int m_width = 0, m_height = 0;
    size_t m_count = 0;
};

}  // namespace engine

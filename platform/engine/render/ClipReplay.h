#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/FrameRecording.h"
#include "engine/render/PixelRect.h"
#include "engine/render/ReplayContext.h"

struct SDL_Texture;

namespace engine {

class ReplayTextures;

// Draws a frame's clips. A clip whose stencil is one solid axis-aligned rectangle becomes the
// device's clip rectangle; any other stencil is applied through render targets covering only
// the region it can affect, pooled by depth.
class ClipReplay {
public:
    // Draws commands [begin, end) of the frame in a state (the replay the clips are part of).
    using ReplayRange = std::function<void(size_t begin, size_t end, const DrawState& state)>;

    ClipReplay(ReplayContext& context, ReplayTextures& textures, ReplayRange replayRange)
        : m_context(context), m_textures(textures), m_replayRange(std::move(replayRange)) {}
    ~ClipReplay();
    ClipReplay(const ClipReplay&) = delete;
    ClipReplay& operator=(const ClipReplay&) = delete;

    // Draws the clip that opens at command `begin`; returns the index after its end.
    size_t draw(size_t begin, const DrawState& state);
    // The rectangle the clip opening at `begin` keeps its content in when its stencil is one solid
    // axis-aligned rectangle (drawn through the device's clip); none for any other clip.
    std::optional<PixelRect> solidRectangleOf(size_t begin);
    // Frees every render target (before the device goes).
    void release();

private:
    struct ClipTargets {
        SDL_Texture* stencil = nullptr;
        SDL_Texture* content = nullptr;
        SDL_Texture* composite = nullptr;
        int width = 0, height = 0;
    };

    void drawShaped(size_t begin, size_t content, size_t end, const PixelRect& region, const DrawState& state);
    void composite(const FrameRecording::Command& clip, ClipTargets& targets, const PixelRect& region,
                   const DrawState& outer);
    bool solidRectangle(size_t begin, size_t end, float alphaThreshold, PixelRect& rect);
    size_t matchingCommand(size_t begin, FrameRecording::Kind kind) const;
    ClipTargets* clipTargets(size_t depth, int width, int height);

    ReplayContext& m_context;
    ReplayTextures& m_textures;
    ReplayRange m_replayRange;
    std::vector<ClipTargets> m_clipTargets;  // pooled by depth
    size_t m_clipDepth = 0;
    std::vector<uint32_t> m_stencilPixels;
    std::vector<uint32_t> m_contentPixels;
};

}  // namespace engine

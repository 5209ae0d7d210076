#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/ComposedCopies.h"
#include "engine/render/FrameRecording.h"
#include "engine/render/FrameUnderlay.h"
#include "engine/render/Image.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PixelRect.h"
#include "engine/render/Renderer.h"
#include "engine/render/SteadyCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;
struct SDL_Rect;
struct SDL_FRect;

namespace engine {

// The SDL2 backend: transformed, colour-modulated textured triangles (axis-aligned quads go
// through plain copies) with alpha blending. A frame is recorded first and drawn at endFrame,
// and only when it differs from the last one drawn. A window's frame goes straight into the
// back buffer, letter-boxed to the output's real size. A clip whose stencil is one solid
// axis-aligned rectangle becomes the device's clip rectangle; any other stencil is applied
// through render targets covering only the region it can affect. On a device whose picture
// stays between frames (the software renderer) a frame that changes little is drawn again only
// where it changed, and only there presented.
class SdlRenderer : public Renderer {
public:
    // A software renderer on a surface of this size.
    static std::shared_ptr<SdlRenderer> createOffscreen(int width, int height);
    // Takes over `device` (a window's renderer) and draws a picture of this size into its window.
    static std::shared_ptr<SdlRenderer> createForDevice(SDL_Renderer* device, int width, int height);
    ~SdlRenderer() override;

    Size getOutputSize() const override { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    void beginFrame(const Color4B& clearColor) override;
    void endFrame() override;
    void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                       size_t indexCount) override;
    void drawQuad(Texture2D* texture, const Vec2 (&corners)[4], const Rect& texels, const Color4B& color) override;
    void beginClip(bool inverted, float alphaThreshold) override;
    void beginClipContent() override;
    void endClip() override;

    // Whether the last endFrame drew (a window then has a new picture to present).
    bool frameDrawn() const { return m_frameDrawn; }
    // Shows the frame drawn last in `window`: only the regions drawn, when that was all.
    void presentTo(SDL_Window* window);
    // Where the last frame drawn was drawn again, in output pixels; empty when it was drawn whole.
    const std::vector<PixelRect>& redrawnRegions() const { return m_redrawnRegions; }
    // Whether frames may be drawn again only where they changed (on for a window's software renderer).
    void setPartialRedraw(bool partial) { m_partialRedraw = partial; }
    // Copies and triangle batches the device was given for the last frame drawn.
    size_t getDeviceDraws() const { return m_deviceDraws; }
    // Pixels the last frame drawn sent through render targets for shaped stencils.
    size_t getMaskedPixels() const { return m_maskedPixels; }
    // The next frame is drawn even if it equals the last (the window's contents were lost).
    void invalidate() { m_invalidated = true; }
    // The placement for the device's current output size.
    Letterbox currentLetterbox() const;

    // The last frame drawn (RGBA, picture size; a window's is drawn again offscreen).
    Image readPixels() const;
    // What the device's own output holds now, bars included (RGBA, output size); meaningful
    // where the output keeps its pixels between frames.
    Image readOutput() const;
    bool saveScreenshot(const std::string& path) const;

    SDL_Renderer* getDevice() const { return m_device; }
    // Frees every device object (before the window goes); drawing then does nothing.
    void releaseDevice();

protected:
    void forgetTexture(const Texture2D* texture) override;

private:
    using Command = FrameRecording::Command;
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
    SdlRenderer(SDL_Renderer* device, SDL_Surface* surface, int width, int height, bool window);
    SDL_Texture* deviceTexture(Texture2D* texture);
    // Smallest alpha over a texture's texels (cached), for telling solid stencils.
    int minimumAlpha(Texture2D* texture, const PixelRect& texels);

    bool outsidePicture(const Vec2* points, size_t count) const;
    void drawRecording();
    void drawRegions(const std::vector<PixelRect>& regions);
    // The whole frame, keeping what its first `count` commands draw as the underlay.
    void drawRecordingKeeping(size_t count);
    bool shouldCaptureUnderlay(size_t steady) const;
    // Keeps count of what stays the same; returns how many leading commands are worth keeping.
    size_t noteUnchanged(bool sameOutput, size_t unchanged);
    // Whether every clip opened before the command at `index` is closed there.
    bool outsideClips(size_t index) const;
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
    void countDeviceCopy() { ++m_deviceDraws; }
    void replayTriangles(const Command& command, const DrawState& state);
    void useScaleMode(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination);
    bool solidRectangle(size_t begin, size_t end, float alphaThreshold, PixelRect& rect);
    PixelRect boundsOf(size_t begin, size_t end) const;
    size_t matchingCommand(size_t begin, FrameRecording::Kind kind) const;
    ClipTargets* clipTargets(size_t depth, int width, int height);

    // A texture's texels resampled once to the size they are drawn at, so the copy is a
    // plain unfiltered one; made for sizes that stay two frames drawn, dropped when unused.
    struct ScaledKey {
        const Texture2D* texture = nullptr;
        int x = 0, y = 0, w = 0, h = 0, width = 0, height = 0;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& key) const;
    };
    SDL_Texture* scaledCopy(Texture2D* texture, const SDL_Rect& source, int width, int height);
    SDL_Texture* makeScaledCopy(Texture2D* texture, const SDL_Rect& source, int width, int height);
    void dropUnusedScaledCopies();

    SDL_Renderer* m_device = nullptr;
    SDL_Surface* m_surface = nullptr;  // offscreen only
    bool m_window = false;
    int m_width = 0;
    int m_height = 0;
    std::unordered_map<const Texture2D*, SDL_Texture*> m_textures;
    std::unordered_map<const Texture2D*, std::vector<std::pair<PixelRect, int>>> m_minimumAlphas;
    FrameRecording m_recording;
    FrameRecording m_drawn;
    bool m_frameDrawn = false;
    bool m_invalidated = true;
    bool m_partialRedraw = false;
    std::vector<PixelRect> m_redrawnRegions;
    FrameUnderlay m_underlay;
    ComposedCopies m_composed;
    size_t m_deviceDraws = 0;
    std::vector<PixelRect> m_provisional;  // pictures the last frame drawn scaled on the fly
    // The fewest leading commands frames had in common with the one before, in this stretch of
    // frames and the last.
    size_t m_stretchLowest = SIZE_MAX;
    size_t m_lastStretchLowest = SIZE_MAX;
    uint64_t m_framesInStretch = 0;
    uint64_t m_framesSinceCapture = 1000;
    Letterbox m_letterbox;
    std::vector<ClipTargets> m_clipTargets;  // pooled by depth
    size_t m_clipDepth = 0;
    size_t m_maskedPixels = 0;
    std::vector<SDL_Vertex> m_geometry;
    SteadyCache<ScaledKey, SDL_Texture*, ScaledKeyHash> m_scaledCopies;
    uint64_t m_framesDrawn = 0;
    std::vector<uint32_t> m_stencilPixels;
    std::vector<uint32_t> m_contentPixels;
};

}  // namespace engine

#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/FrameRecording.h"
#include "engine/render/FrameReplay.h"
#include "engine/render/Image.h"
#include "engine/render/Letterbox.h"
#include "engine/render/PixelRect.h"
#include "engine/render/RedrawPolicy.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

// The SDL2 backend: transformed, colour-modulated textured triangles with alpha blending. A
// frame is recorded first (FrameRecorder) and drawn at endFrame (FrameReplay), and only when it
// differs from the last one drawn (RedrawPolicy). A window's frame goes straight into the back
// buffer, letter-boxed to the output's real size. On a device whose picture stays between frames
// (the software renderer) a frame that changes little is drawn again only where it changed, and
// only there presented.
class SdlRenderer : public Renderer {
public:
    // A software renderer on a surface of this size.
    static std::shared_ptr<SdlRenderer> createOffscreen(int width, int height);
    // Draws a picture of this size into `window`, on the device WindowRenderDevice chooses with
    // what the window side knows of its OpenGL.
    static std::shared_ptr<SdlRenderer> createForWindow(SDL_Window* window, int width, int height,
                                                        bool hardwareOpenGlPossible);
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
    // Shows the frame drawn last in the window: only the regions drawn, when that was all.
    void present();
    // The frame drawn last, as recorded.
    const FrameRecording& lastFrameDrawn() const { return m_drawn; }
    // Where the last frame drawn was drawn again, in output pixels; empty when it was drawn whole.
    const std::vector<PixelRect>& redrawnRegions() const { return m_redrawnRegions; }
    // Whether frames may be drawn again only where they changed (on for a window's software renderer).
    void setPartialRedraw(bool partial);
    // Whether a frame whose changes are all too small to be seen is kept as the last one drawn
    // (always so with partial redraw).
    void setPassUnseenChanges(bool pass) { m_policy.setPassUnseenChanges(pass); }
    // Whether whole frames in a large output are drawn in bands (on unless told otherwise).
    void setDrawnInBands(bool banded) {
        if (m_replay) m_replay->setDrawnInBands(banded);
    }
    // Copies and triangle batches the device was given for the last frame drawn.
    size_t getDeviceDraws() const { return m_replay ? m_replay->deviceDraws() : 0; }
    // Pixels the last frame drawn sent through render targets for shaped stencils.
    size_t getMaskedPixels() const { return m_replay ? m_replay->maskedPixels() : 0; }
    // The next frame is drawn even if it equals the last (the window's contents were lost).
    void invalidate() { m_policy.invalidate(); }
    // The placement for the device's current output size.
    Letterbox currentLetterbox() const;

    // The last frame drawn (RGBA, picture size; a window's is drawn again offscreen).
    Image readPixels() const;
    // What the device's own output holds now, bars included (RGBA, output size); meaningful
    // where the output keeps its pixels between frames.
    Image readOutput() const;
    Result<> saveScreenshot(const std::string& path) const;

    SDL_Renderer* getDevice() const { return m_device; }
    // Frees every device object (before the window goes); drawing then does nothing.
    void releaseDevice();

protected:
    void forgetTexture(const Texture2D* texture) override;

private:
    SdlRenderer(SDL_Renderer* device, SDL_Surface* surface, int width, int height, SDL_Window* window);
    // Draws the frame just recorded as the policy plans; whether anything was drawn.
    bool draw(const RedrawPolicy::Plan& plan, const Letterbox& letterbox);

    SDL_Renderer* m_device = nullptr;
    SDL_Surface* m_surface = nullptr;  // offscreen only
    SDL_Window* m_window = nullptr;    // none offscreen
    int m_width = 0;
    int m_height = 0;
    FrameRecorder m_recorder;
    FrameRecording m_drawn;
    RedrawPolicy m_policy;
    std::unique_ptr<FrameReplay> m_replay;
    bool m_frameDrawn = false;
    std::vector<PixelRect> m_redrawnRegions;
};

}  // namespace engine

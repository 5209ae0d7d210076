/*
 * Records the draw calls made between beginFrame and endFrame, then has a policy compare the
 * recording with the last frame drawn and choose to keep the picture, redraw some regions or
 * redraw it all. m_drawn holds the recording last sent to the device, and it changes places with
 * the recorder's frame when a plan calls for drawing. A later present reads the regions that
 * endFrame left behind. Once the device is released, recording still works, but endFrame, present
 * and the readers return early.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/DevicePixels.h"
#include "engine/render/PngWriter.h"
#include "engine/render/WindowRenderDevice.h"

namespace engine {
namespace {
// createOffscreen passes a depth of 32 along with this format, so it has to stay a 32-bit one.
constexpr Uint32 kPixelFormat = device_pixels::kFormat;
}  // namespace

std::shared_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
    if (!surface) {
        ENGINE_LOG("cannot make an offscreen picture of %dx%d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    // The software renderer draws into the surface without owning it, so the surface is freed
    // separately: below on failure, in releaseDevice later.
    SDL_Renderer* device = SDL_CreateSoftwareRenderer(surface);
    if (!device) {
        ENGINE_LOG("cannot make the software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::shared_ptr<SdlRenderer>(new SdlRenderer(device, surface, width, height, nullptr));
}

std::shared_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, int width, int height,
                                                          bool hardwareOpenGlPossible) {
    if (!window || width <= 0 || height <= 0) return nullptr;
    // SDL reads this hint when a texture is created, so it is set before any texture is made on
    // the new device.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* device = WindowRenderDevice::create(window, hardwareOpenGlPossible);
    if (!device) return nullptr;
    std::shared_ptr<SdlRenderer> renderer(new SdlRenderer(device, nullptr, width, height, window));
    // Redrawing regions relies on the old pixels around them, so it is on only for a device that
    // keeps its framebuffer.
    renderer->setPartialRedraw(WindowRenderDevice::keepsFramebuffer(device));
    return renderer;
}

SdlRenderer::SdlRenderer(SDL_Renderer* device, SDL_Surface* surface, int width, int height, SDL_Window* window)
    : m_device(device),
      m_surface(surface),
      m_window(window),
      m_width(width),
      m_height(height),
      m_recorder(width, height),
      m_policy(width, height),
      m_replay(std::make_unique<FrameReplay>(device, width, height, window != nullptr)) {
    SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_BLEND);
    // The callback holds a bare pointer to the replay. m_replay is not replaced after
    // construction; code that did so would have to set the cover again.
    m_policy.setCover([replay = m_replay.get()](const FrameRecording& frame, size_t from, const PixelRect& region) {
        return replay->hides(frame, from, region);
    });
}

SdlRenderer::~SdlRenderer() { releaseDevice(); }

// The order matters: the replay lets go while the device exists, and the device goes before the
// surface it draws into. A second call finds m_device null and returns, so the destructor may
// follow an earlier release.
void SdlRenderer::releaseDevice() {
    if (!m_device) return;
    m_replay->release();
    SDL_DestroyRenderer(m_device);
    m_device = nullptr;
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = nullptr;
}

void SdlRenderer::setPartialRedraw(bool partial) {
    m_policy.setPartialRedraw(partial);
    m_replay->setUnfilteredWhileScaling(partial);
}

void SdlRenderer::forgetTexture(const Texture2D* texture) {
    m_replay->forget(texture);
    // A new texture may come to live at the same address: the last frame no longer says what is shown.
    if (m_drawn.usesTexture(texture)) m_policy.invalidate();
}

// Nothing reaches the device here; the clear colour is recorded with the frame.
void SdlRenderer::beginFrame(const Color4B& clearColor) {
    resetDrawCalls();
    m_recorder.begin(clearColor);
}

void SdlRenderer::drawQuad(Texture2D* texture, const Vec2 (&corners)[4], const Rect& texels, const Color4B& color) {
    // A fully transparent quad would change no pixel, so it is neither recorded nor counted.
    if (!texture || color.a == 0) return;
    if (!FrameRecorder::canRecordQuad(corners)) {
        Renderer::drawQuad(texture, corners, texels, color);
        return;
    }
    if (m_recorder.addQuad(texture, corners, texels, color)) countDrawCall();
}

void SdlRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                                size_t indexCount) {
    if (m_recorder.addTriangles(texture, vertices, vertexCount, indices, indexCount)) countDrawCall();
}

// Clip calls just mark the recording. The clips that need compositing are added to the draw call
// count in draw.
void SdlRenderer::beginClip(bool inverted, float alphaThreshold) { m_recorder.beginClip(inverted, alphaThreshold); }

void SdlRenderer::beginClipContent() { m_recorder.beginClipContent(); }

void SdlRenderer::endClip() { m_recorder.endClip(); }

// Offscreen, or with the device gone, the output is taken to be the picture's own size, so the two
// map one to one.
Letterbox SdlRenderer::currentLetterbox() const {
    if (!m_window || !m_device) return Letterbox(m_width, m_height, m_width, m_height);
    int outputWidth = 0, outputHeight = 0;
    // The output size, not a render target's: every frame ends with the back buffer as target.
    SDL_GetRendererOutputSize(m_device, &outputWidth, &outputHeight);
    return Letterbox(m_width, m_height, outputWidth, outputHeight);
}

void SdlRenderer::endFrame() {
    m_recorder.finish();
    // Both results are reset before the early returns, so a kept frame leaves no regions from an
    // older one.
    m_frameDrawn = false;
    m_redrawnRegions.clear();
    if (!m_device) return;
    const Letterbox letterbox = currentLetterbox();
    m_policy.passUnseenChanges(m_drawn, m_recorder.frame(), letterbox);
    const RedrawPolicy::Plan plan = m_policy.plan(m_drawn, m_recorder.frame(), letterbox, m_replay->underlayCount());
    // Comes before the Keep return because the underlay may have to go even when nothing is drawn.
    if (plan.dropUnderlay) m_replay->dropUnderlay();
    if (plan.kind == RedrawPolicy::Plan::Kind::Keep) return;
    // From here m_drawn is the new frame and the recorder holds the old one, so draw must read
    // m_drawn.
    std::swap(m_recorder.frame(), m_drawn);
    m_frameDrawn = draw(plan, letterbox);
}

bool SdlRenderer::draw(const RedrawPolicy::Plan& plan, const Letterbox& letterbox) {
    using Kind = RedrawPolicy::Plan::Kind;
    switch (plan.kind) {
        case Kind::Whole: m_replay->drawWhole(m_drawn, letterbox); break;
        case Kind::WholeKeeping: m_replay->drawWholeKeeping(m_drawn, letterbox, plan.keep); break;
        // Only this case fills m_redrawnRegions; after a whole frame it stays empty, which present
        // takes as "show everything".
        case Kind::Regions: m_redrawnRegions = m_replay->drawRegions(m_drawn, letterbox, plan.regions); break;
        default: return false;
    }
    for (size_t i = 0; i < m_replay->compositedClips(); ++i) countDrawCall();
    m_policy.noteProvisional(m_replay->takeProvisional());
    return true;
}

void SdlRenderer::present() {
    if (!m_device) return;
    if (m_redrawnRegions.empty() || !m_window) {
        SDL_RenderPresent(m_device);
        return;
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(m_redrawnRegions.size());
    for (const PixelRect& region : m_redrawnRegions) rects.push_back({region.x, region.y, region.w, region.h});
    // Copies just these rectangles of the window surface to the screen; if SDL refuses, the whole
    // frame is presented.
    if (SDL_UpdateWindowSurfaceRects(m_window, rects.data(), static_cast<int>(rects.size())) != 0)
        SDL_RenderPresent(m_device);
}

Image SdlRenderer::readPixels() const {
    if (!m_device) return {};
    if (m_window) {
        // A presented back buffer holds nothing reliable: the last frame is drawn again offscreen.
        std::shared_ptr<SdlRenderer> capture = createOffscreen(m_width, m_height);
        if (!capture) return {};
        // beginFrame is left out on purpose: it would start a new recording over the copied one.
        // The capture has no window, so its own readPixels goes straight to the pixels.
        capture->m_recorder.frame() = m_drawn;
        capture->endFrame();
        return capture->readPixels();
    }
    // The cast makes the product a size_t, so it cannot overflow int. A picture of 800x600 takes
    // 1,920,000 bytes.
    std::vector<uint8_t> pixels(static_cast<size_t>(m_width) * m_height * 4);
    const int result = SDL_RenderReadPixels(m_device, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), m_width * 4);
    if (result != 0) {
        ENGINE_LOG("cannot read the frame: %s", SDL_GetError());
        return {};
    }
    return Image(m_width, m_height, std::move(pixels), false);
}

Image SdlRenderer::readOutput() const {
    if (!m_device) return {};
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_device, &width, &height);
    if (width <= 0 || height <= 0) return {};
    // Unscaled, with no viewport: the next frame sets both again.
    SDL_SetRenderTarget(m_device, nullptr);
    SDL_RenderSetScale(m_device, 1.0f, 1.0f);
    SDL_RenderSetViewport(m_device, nullptr);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(m_device, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) return {};
    return Image(width, height, std::move(pixels), false);
}

Result<> SdlRenderer::saveScreenshot(const std::string& path) const {
    Image frame = readPixels();
    if (frame.isEmpty()) return Failure{std::string("cannot read the frame")};
    // The picture on screen is opaque, whatever alpha the drawing left behind.
    std::vector<uint8_t>& pixels = frame.getPixels();
    // Alpha is the fourth byte of each RGBA pixel, so two pixels (8 bytes) have bytes 3 and 7 set.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return PngWriter::write(frame, path);
}

}  // namespace engine

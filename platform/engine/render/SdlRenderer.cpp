/*
 * Records a frame's drawing commands and, at endFrame, compares them with the last drawn frame to
 * redraw only what changed, or all of it, through an SDL renderer. The draw and clip methods only
 * add to m_recording; endFrame swaps it with m_drawn, and the replay methods read m_drawn from
 * then on. Clips that are not plain rectangles go through offscreen targets and a per-pixel mask.
 * Device textures, resampled copies and composed pairs are cached by texture address, so
 * forgetTexture has to run before an address is reused. A frame goes beginFrame, drawing,
 * endFrame, then presentTo.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/DevicePixels.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Resample.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WindowRenderDevice.h"

namespace engine {
namespace {
using device_pixels::nudged;
using device_pixels::texelsOf;
constexpr Uint32 kPixelFormat = device_pixels::kFormat;
constexpr float kAxisTolerance = 0.01f;
using Kind = FrameRecording::Kind;

bool nearlyEqual(float a, float b) { return std::fabs(a - b) < kAxisTolerance; }

bool axisAligned(const Vec2& bottomLeft, const Vec2& bottomRight, const Vec2& topRight, const Vec2& topLeft) {
    return nearlyEqual(bottomLeft.y, bottomRight.y) && nearlyEqual(topLeft.y, topRight.y) &&
           nearlyEqual(bottomLeft.x, topLeft.x) && nearlyEqual(bottomRight.x, topRight.x);
}

// Untextured, one colour, two triangles over an axis-aligned rectangle: drawn as a plain fill.
bool plainRectangle(const FrameRecording::Command& command, const Vertex* v) {
    return !command.texture && command.vertexCount == 4 && command.indexCount == 6 && v[0].color == v[1].color &&
           v[0].color == v[2].color && v[0].color == v[3].color &&
           axisAligned(v[0].position, v[1].position, v[2].position, v[3].position);
}

// The stencil's alpha a pixel needs to count as inside: above the threshold, or any at all for 1.
int stencilAlphaThreshold(float alphaThreshold) {
    // With 0.5 this gives 127, so alpha 128 is the first inside; a negative value counts as 0, and
    // 1 gives 0, so alpha 1 is already inside.
    return alphaThreshold >= 1.0f ? 0 : static_cast<int>(std::max(0.0f, alphaThreshold) * 255.0f);
}

// Content drawn into a cleared target holds colour times alpha; the composite wants it back
// as plain colour so it blends like any other picture.
uint32_t unpremultiply(uint32_t argb) {
    const uint32_t a = argb >> 24;
    if (a == 0) return 0;
    if (a == 255) return argb;
    // Rounded division, capped at 255: a channel stored as 64 at alpha 128 gives (64 * 255 + 64) /
    // 128 = 128. Alpha 0 has left earlier, so nothing is divided by zero.
    auto channel = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
    return (a << 24) | (channel((argb >> 16) & 0xff) << 16) | (channel((argb >> 8) & 0xff) << 8) | channel(argb & 0xff);
}

SDL_Texture* makeTexture(SDL_Renderer* device, int access, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(device, kPixelFormat, access, width, height);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}
}  // namespace

// Draws with SDL's software renderer into a surface of picture size. The new SdlRenderer owns
// both; on failure whatever was made is freed and null returned.
std::shared_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
    if (!surface) {
        ENGINE_LOG("cannot make an offscreen picture of %dx%d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* device = SDL_CreateSoftwareRenderer(surface);
    if (!device) {
        ENGINE_LOG("cannot make the software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::shared_ptr<SdlRenderer>(new SdlRenderer(device, surface, width, height, false));
}

// Takes over the given device: releaseDevice destroys it. Partial redraw needs a back buffer that
// still holds the last frame, since drawRegions leaves the pixels outside the regions as they are.
std::shared_ptr<SdlRenderer> SdlRenderer::createForDevice(SDL_Renderer* device, int width, int height) {
    if (!device || width <= 0 || height <= 0) return nullptr;
    std::shared_ptr<SdlRenderer> renderer(new SdlRenderer(device, nullptr, width, height, true));
    renderer->setPartialRedraw(WindowRenderDevice::keepsFramebuffer(device));
    return renderer;
}

SdlRenderer::SdlRenderer(SDL_Renderer* device, SDL_Surface* surface, int width, int height, bool window)
    : m_device(device), m_surface(surface), m_window(window), m_width(width), m_height(height) {
    // The resting mode for fills. clearRegion and opaque fills switch to none and must put
    // blending back, because translucent fills set no mode themselves.
    SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() { releaseDevice(); }

// Textures go before the renderer, since SDL_DestroyRenderer frees the textures it made and
// destroying them later would touch freed memory; the surface goes last, as the software renderer
// draws into it. A null m_device marks the object as released, so a second call does nothing.
void SdlRenderer::releaseDevice() {
    if (!m_device) return;
    m_underlay.release();
    m_composed.release();
    for (auto& [texture, deviceTexture] : m_textures) SDL_DestroyTexture(deviceTexture);
    m_textures.clear();
    m_scaledCopies.clear(SDL_DestroyTexture);
    for (ClipTargets& targets : m_clipTargets)
        for (SDL_Texture* texture : {targets.stencil, targets.content, targets.composite})
            if (texture) SDL_DestroyTexture(texture);
    m_clipTargets.clear();
    SDL_DestroyRenderer(m_device);
    m_device = nullptr;
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = nullptr;
}

// Runs when a texture is destroyed, through Renderer::textureDestroyed. The pointer serves only as
// a key here and is not dereferenced. Device textures are destroyed only while the device lives.
void SdlRenderer::forgetTexture(const Texture2D* texture) {
    m_minimumAlphas.erase(texture);
    m_composed.forget(texture);
    if (m_device)
        m_scaledCopies.forget([texture](const ScaledKey& key) { return key.texture == texture; }, SDL_DestroyTexture);
    // A new texture may come to live at the same address: the last frame no longer says what is shown.
    if (m_drawn.usesTexture(texture)) m_invalidated = true;
    auto it = m_textures.find(texture);
    if (it == m_textures.end()) return;
    if (m_device) SDL_DestroyTexture(it->second);
    m_textures.erase(it);
}

// Uploads a picture on first use and keeps the copy by address until forgetTexture or
// releaseDevice. A failed upload is not remembered, so the next draw tries again. Later changes to
// the image's pixels do not reach the copy.
SDL_Texture* SdlRenderer::deviceTexture(Texture2D* texture) {
    if (auto it = m_textures.find(texture); it != m_textures.end()) return it->second;
    const Image& image = texture->getImage();
    SDL_Texture* made = makeTexture(m_device, SDL_TEXTUREACCESS_STATIC, image.getWidth(), image.getHeight());
    if (!made) {
        ENGINE_LOG("cannot upload a %dx%d picture: %s", image.getWidth(), image.getHeight(), SDL_GetError());
        return nullptr;
    }
    device_pixels::upload(made, image);
    m_textures[texture] = made;
    return made;
}

// Finds the lowest alpha among the texels, which tells whether a quad hides what is under it or
// fills a stencil. The scan runs once for each texture and rectangle; later calls find the result
// in the texture's list.
int SdlRenderer::minimumAlpha(Texture2D* texture, const PixelRect& texels) {
    if (!texture->hasAlpha()) return 255;
    auto& known = m_minimumAlphas[texture];
    for (const auto& [rect, alpha] : known)
        if (rect.x == texels.x && rect.y == texels.y && rect.w == texels.w && rect.h == texels.h) return alpha;
    const Image& image = texture->getImage();
    const PixelRect area = texels.intersection({0, 0, image.getWidth(), image.getHeight()});
    // Texels wholly outside the picture count as transparent, so they are never taken for opaque.
    // The row loop stops once a 0 is found, as nothing can be lower.
    int lowest = area.isEmpty() ? 0 : 255;
    for (int y = area.y; y < area.y + area.h && lowest > 0; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) lowest = std::min<int>(lowest, image.pixelAt(x, y)[3]);
    known.emplace_back(texels, lowest);
    return lowest;
}

// Touches no device state: the frame is only recorded until endFrame. After the last swap
// m_recording may still hold an older frame, which is cleared here.
void SdlRenderer::beginFrame(const Color4B& clearColor) {
    resetDrawCalls();
    m_recording.clear(clearColor);
}

void SdlRenderer::drawQuad(Texture2D* texture, const Vec2 (&corners)[4], const Rect& texels, const Color4B& color) {
    // Fully transparent, it changes no pixel (a faded-out spark), not even in a stencil.
    if (!texture || color.a == 0) return;
    // A turned or skewed quad becomes two triangles in the base class, which calls drawTriangles;
    // that one does its own test and count, so the call must not be counted here.
    if (!axisAligned(corners[0], corners[1], corners[2], corners[3])) {
        Renderer::drawQuad(texture, corners, texels, color);
        return;
    }
    if (outsidePicture(corners, 4)) return;
    countDrawCall();
    m_recording.addQuad(texture, corners, texels, color);
}

void SdlRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                                size_t indexCount) {
    if (vertexCount == 0 || indexCount == 0) return;
    if (std::all_of(vertices, vertices + vertexCount, [](const Vertex& v) { return v.color.a == 0; })) return;
    float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
    for (size_t i = 1; i < vertexCount; ++i) {
        minX = std::min(minX, vertices[i].position.x), maxX = std::max(maxX, vertices[i].position.x);
        minY = std::min(minY, vertices[i].position.y), maxY = std::max(maxY, vertices[i].position.y);
    }
    const Vec2 bounds[2] = {{minX, minY}, {maxX, maxY}};
    if (outsidePicture(bounds, 2)) return;
    countDrawCall();
    m_recording.addTriangles(texture, vertices, vertexCount, indices, indexCount);
}

// All points must lie beyond the same side. In a picture 1280 wide, x from -10 to 1290 is not
// outside, as the shape spans the picture; x from -10 to 0 is, since touching the edge covers no
// pixel.
bool SdlRenderer::outsidePicture(const Vec2* points, size_t count) const {
    // Whatever lies wholly beyond the picture changes nothing in it (sparks flying off the top).
    bool left = true, right = true, above = true, below = true;
    for (size_t i = 0; i < count; ++i) {
        left = left && points[i].x <= 0;
        right = right && points[i].x >= static_cast<float>(m_width);
        above = above && points[i].y <= 0;
        below = below && points[i].y >= static_cast<float>(m_height);
    }
    return left || right || above || below;
}

void SdlRenderer::beginClip(bool inverted, float alphaThreshold) { m_recording.beginClip(inverted, alphaThreshold); }

void SdlRenderer::beginClipContent() { m_recording.beginClipContent(); }

void SdlRenderer::endClip() { m_recording.endClip(); }

Letterbox SdlRenderer::currentLetterbox() const {
    // Offscreen, and once the device is gone, picture and output are the same size: offset 0,
    // scale 1.
    if (!m_window || !m_device) return Letterbox(m_width, m_height, m_width, m_height);
    int outputWidth = 0, outputHeight = 0;
    // The output size, not a render target's: every frame ends with the back buffer as target.
    SDL_GetRendererOutputSize(m_device, &outputWidth, &outputHeight);
    return Letterbox(m_width, m_height, outputWidth, outputHeight);
}

// Decides how much of the frame to draw. The finished recording is compared with m_drawn, and the
// result is one of four: nothing, the changed regions, everything, or everything with an underlay
// captured on the way.
void SdlRenderer::endFrame() {
    m_recording.finish();
    m_frameDrawn = false;
    m_redrawnRegions.clear();
    if (!m_device) return;
    const Letterbox letterbox = currentLetterbox();
    // When false, the device shows something the last recording does not describe, so nothing of
    // it may be kept.
    const bool sameOutput = !m_invalidated && letterbox == m_letterbox;
    // The number of leading commands equal in both frames. The underlay stands for a run from the
    // start: if the first 40 match and it holds 50, it contains stale drawing and is dropped.
    const size_t unchanged = sameOutput && m_partialRedraw ? FrameDamage::unchangedPrefix(m_drawn, m_recording) : 0;
    if (unchanged < m_underlay.count()) m_underlay.drop();
    // On a device that compares prefixes anyway, a frame is the same when all of it is.
    const bool same = sameOutput && (m_partialRedraw ? unchanged == m_drawn.commands().size() &&
                                                           unchanged == m_recording.commands().size() &&
                                                           m_drawn.clearColor() == m_recording.clearColor()
                                                     : m_recording == m_drawn);
    const size_t steady = noteUnchanged(sameOutput, unchanged);
    // Pictures the last frame scaled on the fly are drawn again once from their resampled copies.
    if (same && m_provisional.empty()) return;
    std::optional<std::vector<PixelRect>> damage;
    if (sameOutput && m_partialRedraw) {
        // An unchanged frame has no damage of its own and comes here only for m_provisional. If no
        // damage list comes back, the whole frame is drawn.
        damage = same ? std::vector<PixelRect>{} : FrameDamage::between(m_drawn, m_recording, m_width, m_height);
        if (damage) {
            damage->insert(damage->end(), m_provisional.begin(), m_provisional.end());
            damage = FrameDamage::merged(std::move(*damage), m_width, m_height);
        }
    }
    // Emptied before drawing, since the replay fills it again for the next frame.
    m_provisional.clear();
    m_letterbox = letterbox;
    // From here on m_drawn is the new frame, which the drawing methods below read; the old one is
    // left in m_recording until beginFrame clears it.
    std::swap(m_recording, m_drawn);
    m_invalidated = false;
    ++m_framesSinceCapture;
    if (!damage) {
        drawRecording();
        m_frameDrawn = true;
        return;
    }
    // Changes wholly outside the picture change nothing in it.
    if (damage->empty()) return;
    if (shouldCaptureUnderlay(steady)) {
        drawRecordingKeeping(steady);
        m_frameDrawn = true;
        return;
    }
    drawRegions(*damage);
    m_frameDrawn = true;
}

size_t SdlRenderer::noteUnchanged(bool sameOutput, size_t unchanged) {
    // What stays the same through a few seconds (shines come and go) is worth keeping as an
    // underlay: the fewest leading commands kept in this stretch of frames and the last, frames
    // left alone included (all of theirs stayed).
    constexpr uint64_t kFramesPerStretch = 120;
    // With 55 as the lowest count of this stretch and 40 of the last, the result is 40. Frames
    // whose output changed leave the count alone but still use up the stretch. SIZE_MAX stands for
    // a stretch without a compared frame.
    if (sameOutput) m_stretchLowest = std::min(m_stretchLowest, unchanged);
    if (++m_framesInStretch >= kFramesPerStretch) {
        m_lastStretchLowest = m_stretchLowest;
        m_stretchLowest = SIZE_MAX;
        m_framesInStretch = 0;
    }
    return std::min(m_stretchLowest, m_lastStretchLowest);
}

bool SdlRenderer::shouldCaptureUnderlay(size_t steady) const {
    // Not again and again while what stays the same keeps changing (pieces moving in turn), and
    // only for a few more commands kept than now.
    constexpr uint64_t kFramesBetweenCaptures = 30;
    constexpr size_t kLeastGain = 8;
    // With 20 commands in the underlay, steady has to reach 28. The cut must also lie outside
    // clips, because the replay that goes on after the capture could not start in the middle of
    // one.
    return steady != SIZE_MAX && steady >= m_underlay.count() + kLeastGain &&
           m_framesSinceCapture >= kFramesBetweenCaptures && outsideClips(steady);
}

bool SdlRenderer::outsideClips(size_t index) const {
    int depth = 0;
    const auto& commands = m_drawn.commands();
    for (size_t i = 0; i < index && i < commands.size(); ++i) {
        if (commands[i].kind == Kind::BeginClip) ++depth;
        if (commands[i].kind == Kind::EndClip) --depth;
    }
    return depth == 0;
}

void SdlRenderer::drawRecordingKeeping(size_t count) {
    prepareBackBuffer();
    m_clipDepth = 0;
    m_maskedPixels = 0;
    m_deviceDraws = 0;
    const DrawState root;
    replay(0, count, root);
    applyState(root);
    // SDL batches its draws, so they are flushed before the back buffer is captured.
    SDL_RenderFlush(m_device);
    m_underlay.capture(m_device, m_letterbox, m_width, m_height, count);
    m_framesSinceCapture = 0;
    useLetterbox();
    replay(count, m_drawn.commands().size(), root);
    applyState(root);
    dropUnusedScaledCopies();
    SDL_RenderFlush(m_device);
}

// Draws the new frame over the old one inside the given regions only, which are in picture pixels.
// Each region is clipped and replayed by itself, so a command that reaches into two regions is
// drawn for both.
void SdlRenderer::drawRegions(const std::vector<PixelRect>& regions) {
    m_clipDepth = 0;
    m_maskedPixels = 0;
    m_deviceDraws = 0;
    SDL_SetRenderTarget(m_device, nullptr);
    useLetterbox();
    for (const PixelRect& region : regions) {
        DrawState state;
        state.clipped = true;
        state.clip = region;
        applyState(state);
        const size_t covered = lastCovering(region);
        // With 40 commands in the underlay and the last covering drawing at 25, the underlay is
        // copied and the replay starts at 40. With the covering one at 60 the underlay would be
        // hidden anyway, so the region is cleared and the replay starts at 60.
        if (m_underlay.count() > covered) {
            m_underlay.draw(m_device, m_width, m_height);
        } else {
            clearRegion(region, state);
        }
        replay(std::max(covered, m_underlay.count()), m_drawn.commands().size(), state);
        m_redrawnRegions.push_back(toOutput(region));
    }
    applyState(DrawState());
    dropUnusedScaledCopies();
    SDL_RenderFlush(m_device);
}

// Finds the index of the last command that hides the whole region, to start the replay there. 0
// also comes back when nothing covers it, so the caller has to clear the region first. Drawings
// inside clips are passed over, as the clip may cut them.
size_t SdlRenderer::lastCovering(const PixelRect& region) {
    // Whatever an opaque drawing covers wholly needs no drawing under it.
    const auto& commands = m_drawn.commands();
    // One pixel more on each side, so that a drawing whose edge merely meets the region's edge,
    // and may be rounded or filtered there, does not count as covering.
    const PixelRect inner = region.grown(1);
    size_t last = 0;
    int depth = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command& command = commands[i];
        if (command.kind == Kind::BeginClip) ++depth;
        if (command.kind == Kind::EndClip) --depth;
        if (depth != 0 || command.kind == Kind::EndClip) continue;
        if (FrameDamage::boundsOf(m_drawn, command).intersection(inner) != inner) continue;
        if (opaque(command)) last = i;
    }
    return last;
}

// True for a one-colour rectangle at alpha 255, or a quad at alpha 255 whose texels all are. Other
// triangles do not count, even with opaque colours, because they may leave part of their bounds
// uncovered.
bool SdlRenderer::opaque(const Command& command) {
    if (command.kind == Kind::Triangles) {
        const Vertex* v = m_drawn.vertices(command);
        return plainRectangle(command, v) && v[0].color.a == 255;
    }
    if (command.kind != Kind::Quad || command.color.a != 255) return false;
    return minimumAlpha(command.texture, texelsOf(command.texels)) == 255;
}

PixelRect SdlRenderer::toOutput(const PixelRect& region) const {
    // One pixel more on each side covers how the device rounds a scaled clip rectangle.
    const float scaleX = m_letterbox.scaleX(), scaleY = m_letterbox.scaleY();
    // At scale 0.5 and offset 10, a region from x = 3 to 7 gives 10 + 1 - 1 = 10 and 10 + 4 + 1 =
    // 15. The intersection below keeps the extra pixels off the bars.
    const int x0 = m_letterbox.x() + static_cast<int>(std::floor(static_cast<float>(region.x) * scaleX)) - 1;
    const int y0 = m_letterbox.y() + static_cast<int>(std::floor(static_cast<float>(region.y) * scaleY)) - 1;
    const int x1 = m_letterbox.x() + static_cast<int>(std::ceil(static_cast<float>(region.x + region.w) * scaleX)) + 1;
    const int y1 = m_letterbox.y() + static_cast<int>(std::ceil(static_cast<float>(region.y + region.h) * scaleY)) + 1;
    const PixelRect picture{m_letterbox.x(), m_letterbox.y(), m_letterbox.width(), m_letterbox.height()};
    return PixelRect{x0, y0, x1 - x0, y1 - y0}.intersection(picture);
}

// No regions means that the frame was drawn whole, or not at all, and the renderer presents it.
// Otherwise only the redrawn rectangles of the window's surface are shown; if SDL refuses, the
// full present takes over.
void SdlRenderer::presentTo(SDL_Window* window) {
    if (!m_device) return;
    if (m_redrawnRegions.empty() || !window) {
        SDL_RenderPresent(m_device);
        return;
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(m_redrawnRegions.size());
    for (const PixelRect& region : m_redrawnRegions) rects.push_back({region.x, region.y, region.w, region.h});
    if (SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0)
        SDL_RenderPresent(m_device);
}

void SdlRenderer::drawRecording() {
    prepareBackBuffer();
    m_clipDepth = 0;
    m_maskedPixels = 0;
    m_deviceDraws = 0;
    const DrawState root;
    replay(0, m_drawn.commands().size(), root);
    applyState(root);
    dropUnusedScaledCopies();
    SDL_RenderFlush(m_device);
}

// Leaves the back buffer cleared, unclipped and set to the letterbox, which replay expects.
// Target, scale, viewport and clip are reset first, since the last frame or readOutput may have
// left others.
void SdlRenderer::prepareBackBuffer() {
    const Color4B& clear = m_drawn.clearColor();
    SDL_SetRenderTarget(m_device, nullptr);
    SDL_RenderSetScale(m_device, 1.0f, 1.0f);
    SDL_RenderSetViewport(m_device, nullptr);
    SDL_RenderSetClipRect(m_device, nullptr);
    // The bars are black; the picture's own clear colour fills only the picture.
    const Color4B whole = m_window ? Color4B(0, 0, 0, 255) : clear;
    SDL_SetRenderDrawColor(m_device, whole.r, whole.g, whole.b, whole.a);
    SDL_RenderClear(m_device);
    useLetterbox();
    if (m_window && !(clear == Color4B(0, 0, 0, 255))) clearRegion({0, 0, m_width, m_height}, DrawState());
    SDL_SetRenderDrawColor(m_device, clear.r, clear.g, clear.b, clear.a);
}

void SdlRenderer::useLetterbox() {
    SDL_RenderSetScale(m_device, 1.0f, 1.0f);
    const SDL_Rect viewport{m_letterbox.x(), m_letterbox.y(), m_letterbox.width(), m_letterbox.height()};
    // The viewport is given in pixels before the scale applies, so it lands on whole pixels.
    SDL_RenderSetViewport(m_device, &viewport);
    SDL_RenderSetScale(m_device, m_letterbox.scaleX(), m_letterbox.scaleY());
}

void SdlRenderer::applyState(const DrawState& state) {
    // The target comes first, because the clip rectangle set below belongs to the current target.
    // A null target is the back buffer.
    if (SDL_GetRenderTarget(m_device) != state.target) SDL_SetRenderTarget(m_device, state.target);
    if (!state.clipped) {
        SDL_RenderSetClipRect(m_device, nullptr);
        return;
    }
    // state.clip is in picture pixels and the target's corner stands at the origin: a clip at x =
    // 320 in a target that starts at 300 becomes 20.
    const SDL_Rect clip{state.clip.x - state.originX, state.clip.y - state.originY, state.clip.w, state.clip.h};
    SDL_RenderSetClipRect(m_device, &clip);
}

void SdlRenderer::clearRegion(const PixelRect& region, const DrawState& state) {
    const Color4B& clear = state.target ? Color4B(0, 0, 0, 0) : m_drawn.clearColor();
    const SDL_FRect rect =
        nudged({static_cast<float>(region.x - state.originX), static_cast<float>(region.y - state.originY),
                static_cast<float>(region.w), static_cast<float>(region.h)},
               m_letterbox.scaleX(), m_letterbox.scaleY());
    // Without blending the fill replaces the old pixels; blended, a transparent clear colour would
    // change nothing and a pooled target would keep its last content.
    SDL_SetRenderDrawBlendMode(m_device, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_device, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRectF(m_device, &rect);
    SDL_SetRenderDrawBlendMode(m_device, SDL_BLENDMODE_BLEND);
}

PixelRect SdlRenderer::drawableArea(const DrawState& state) const {
    const PixelRect picture{0, 0, m_width, m_height};
    return state.clipped ? state.clip.intersection(picture) : picture;
}

// Draws the commands from begin up to end into the state's target. A clip is handed over whole:
// replayClip returns the index after its EndClip, and comes back here for the commands inside, so
// this loop stays on its own level.
size_t SdlRenderer::replay(size_t begin, size_t end, const DrawState& state) {
    const auto& commands = m_drawn.commands();
    for (size_t i = begin; i < end;) {
        const Command& command = commands[i];
        if (command.kind == Kind::BeginClip) {
            i = replayClip(i, state);
            continue;
        }
        if (outsideClip(command, state)) {
            ++i;
            continue;
        }
        // The partner has to lie before end, or a quad from outside this range would be drawn with
        // it. On success both commands are done, hence the step of 2.
        if (command.kind == Kind::Quad && i + 1 < end && replayComposed(command, commands[i + 1], state)) {
            i += 2;
            continue;
        }
        {
            if (command.kind == Kind::Quad) replayQuad(command, state);
            if (command.kind == Kind::Triangles) replayTriangles(command, state);
        }
        ++i;
    }
    return end;
}

bool SdlRenderer::outsideClip(const Command& command, const DrawState& state) const {
    // A pixel more for what filtering spreads past a drawing's edge.
    return state.clipped && FrameDamage::boundsOf(m_drawn, command).grown(1).intersection(state.clip).isEmpty();
}

// begin must be a BeginClip, whose own markers stand at depth 1. An EndClip is compared before it
// lowers the depth, or the clip's own end would be missed. Without a match the number of commands
// is returned.
size_t SdlRenderer::matchingCommand(size_t begin, Kind kind) const {
    const auto& commands = m_drawn.commands();
    int depth = 0;
    for (size_t i = begin; i < commands.size(); ++i) {
        const Kind at = commands[i].kind;
        if (at == Kind::BeginClip) ++depth;
        if (at == kind && depth == 1) return i;
        if (at == Kind::EndClip) --depth;
    }
    return commands.size();
}

// Tries the cheap ways first: an empty stencil skips the content or draws it freely, a solid one
// becomes a clip rectangle, and the rest takes offscreen targets. Each way sets the outer state
// again and returns the index after EndClip.
size_t SdlRenderer::replayClip(size_t begin, const DrawState& state) {
    const Command& clip = m_drawn.commands()[begin];
    const size_t content = matchingCommand(begin, Kind::ClipContent);
    const size_t end = matchingCommand(begin, Kind::EndClip);
    const bool emptyStencil = boundsOf(begin + 1, content).isEmpty();
    if (emptyStencil) {
        // Nothing in the stencil: all of the content shows inverted, none of it otherwise.
        if (clip.inverted) replay(content + 1, end, state);
        applyState(state);
        return end + 1;
    }
    PixelRect rect;
    // Inverted, the visible part is what surrounds the rectangle, which one clip rectangle cannot
    // express.
    if (!clip.inverted && solidRectangle(begin + 1, content, clip.alphaThreshold, rect)) {
        DrawState inner = state;
        inner.clipped = true;
        inner.clip = drawableArea(state).intersection(rect);
        if (!inner.clip.isEmpty()) {
            applyState(inner);
            replay(content + 1, end, inner);
        }
        applyState(state);
        return end + 1;
    }
    // Inverted, the content may show anywhere outside the stencil; otherwise only where both are
    // (a panel kept out of its window draws nothing).
    const PixelRect reach =
        clip.inverted ? drawableArea(state) : boundsOf(begin + 1, content).intersection(boundsOf(content + 1, end));
    const PixelRect region = drawableArea(state).intersection(reach);
    if (!region.isEmpty()) replayShapedClip(begin, content, end, region, state);
    applyState(state);
    return end + 1;
}

// True when the stencil is a single axis-aligned drawing that passes the threshold everywhere,
// with its pixel rectangle in rect. On false rect may hold a value already and must not be used.
bool SdlRenderer::solidRectangle(size_t begin, size_t end, float alphaThreshold, PixelRect& rect) {
    if (end != begin + 1) return false;
    const Command& command = m_drawn.commands()[begin];
    const int threshold = stencilAlphaThreshold(alphaThreshold);
    const Vec2* corners = command.corners;
    Vec2 fromVertices[4];
    if (command.kind == Kind::Triangles) {
        const Vertex* v = m_drawn.vertices(command);
        if (!plainRectangle(command, v) || v[0].color.a <= threshold) return false;
        for (int i = 0; i < 4; ++i) fromVertices[i] = v[i].position;
        corners = fromVertices;
    } else if (command.kind != Kind::Quad) {
        return false;
    }
    if (!axisAligned(corners[0], corners[1], corners[2], corners[3])) return false;
    const int x0 = static_cast<int>(std::lround(std::min(corners[0].x, corners[1].x)));
    const int x1 = static_cast<int>(std::lround(std::max(corners[0].x, corners[1].x)));
    const int y0 = static_cast<int>(std::lround(std::min(corners[0].y, corners[3].y)));
    const int y1 = static_cast<int>(std::lround(std::max(corners[0].y, corners[3].y)));
    rect = {x0, y0, x1 - x0, y1 - y0};
    if (command.kind == Kind::Quad) {
        const Rect& t = command.texels;
        const PixelRect texels = texelsOf(t);
        // The weakest texel decides: alpha 200 under a colour alpha of 128 gives 200 * 128 / 255 =
        // 100, not above the 127 of threshold 0.5, so the shaped clip has to sort out the pixels.
        if (minimumAlpha(command.texture, texels) * command.color.a / 255 <= threshold) return false;
    }
    return true;
}

PixelRect SdlRenderer::boundsOf(size_t begin, size_t end) const {
    PixelRect bounds;
    const auto& commands = m_drawn.commands();
    for (size_t i = begin; i < end; ++i) bounds = bounds.united(FrameDamage::boundsOf(m_drawn, commands[i]));
    return bounds;
}

// One set for each nesting depth, because an inner clip is drawn while the outer one's targets are
// in use.
SdlRenderer::ClipTargets* SdlRenderer::clipTargets(size_t depth, int width, int height) {
    if (m_clipTargets.size() <= depth) m_clipTargets.resize(depth + 1);
    ClipTargets& targets = m_clipTargets[depth];
    if (targets.stencil && targets.width >= width && targets.height >= height) return &targets;
    // Pooled by depth and grown to the largest region seen, so steady frames make none.
    width = std::max(width, targets.width);
    height = std::max(height, targets.height);
    for (SDL_Texture* texture : {targets.stencil, targets.content, targets.composite})
        if (texture) SDL_DestroyTexture(texture);
    targets = ClipTargets{makeTexture(m_device, SDL_TEXTUREACCESS_TARGET, width, height),
                          makeTexture(m_device, SDL_TEXTUREACCESS_TARGET, width, height),
                          makeTexture(m_device, SDL_TEXTUREACCESS_STREAMING, width, height), width, height};
    if (targets.stencil && targets.content && targets.composite) return &targets;
    ENGINE_LOG("cannot make %dx%d clipping targets: %s", width, height, SDL_GetError());
    return nullptr;
}

// Draws stencil and content into two targets, one texel for each picture pixel, and leaves the
// joining to compositeClip. The region's corner is the origin, so only the part that can show
// needs room.
void SdlRenderer::replayShapedClip(size_t begin, size_t content, size_t end, const PixelRect& region,
                                   const DrawState& state) {
    ClipTargets* targets = clipTargets(m_clipDepth, region.w, region.h);
    if (!targets) return;
    m_maskedPixels += static_cast<size_t>(region.w) * region.h;
    // Raised while the two replays run, so that a clip nested in them takes the next set of
    // targets.
    ++m_clipDepth;
    DrawState inner;
    inner.originX = region.x;
    inner.originY = region.y;
    inner.clipped = true;
    inner.clip = region;
    for (auto [target, first, last] :
         {std::tuple{targets->stencil, begin + 1, content}, std::tuple{targets->content, content + 1, end}}) {
        inner.target = target;
        applyState(inner);
        clearRegion(region, inner);
        replay(first, last, inner);
        applyState(inner);
    }
    --m_clipDepth;
    compositeClip(m_drawn.commands()[begin], *targets, region, state);
}

// Reads both targets back, keeps the content pixels on the wanted side of the stencil and copies
// the result into the outer target. Each pixel is kept or dropped whole, so the stencil's alpha
// does not fade the content.
void SdlRenderer::compositeClip(const Command& clip, ClipTargets& targets, const PixelRect& region,
                                const DrawState& outer) {
    const size_t count = static_cast<size_t>(region.w) * region.h;
    m_stencilPixels.resize(count);
    m_contentPixels.resize(count);
    const SDL_Rect area{0, 0, region.w, region.h};
    SDL_RenderSetClipRect(m_device, nullptr);
    SDL_SetRenderTarget(m_device, targets.stencil);
    SDL_RenderReadPixels(m_device, &area, kPixelFormat, m_stencilPixels.data(), region.w * 4);
    SDL_SetRenderTarget(m_device, targets.content);
    SDL_RenderReadPixels(m_device, &area, kPixelFormat, m_contentPixels.data(), region.w * 4);
    const uint32_t threshold = static_cast<uint32_t>(stencilAlphaThreshold(clip.alphaThreshold));
    for (size_t i = 0; i < count; ++i) {
        // Both buffers hold alpha in the top byte. At a threshold of 127 a stencil alpha of 128 is
        // inside; inverted, the same pixel is set to 0, fully transparent.
        const bool inside = (m_stencilPixels[i] >> 24) > threshold;
        m_contentPixels[i] = inside != clip.inverted ? unpremultiply(m_contentPixels[i]) : 0u;
    }
    SDL_UpdateTexture(targets.composite, &area, m_contentPixels.data(), region.w * 4);
    // The target has to be the outer one again before the copy below, which would otherwise land
    // in the content target.
    applyState(outer);
    countDrawCall();
    countDeviceCopy();
    const SDL_Rect destination{region.x - outer.originX, region.y - outer.originY, region.w, region.h};
    SDL_RenderCopy(m_device, targets.composite, &area, &destination);
}

// Rounds the quad's edges to whole output pixels, counted from the picture's corner, not the
// output's. At scale 0.75 edges at x = 10 and 50 become 8 and 38.
std::optional<PixelRect> SdlRenderer::snappedOutputRect(const Command& command) const {
    const Vec2* corners = command.corners;
    // Mirrored or tinted pictures are drawn as they are.
    if (corners[1].x < corners[0].x || corners[0].y < corners[3].y || !(command.color == Color4B::WHITE))
        return std::nullopt;
    const float scaleX = m_letterbox.scaleX(), scaleY = m_letterbox.scaleY();
    const int left = static_cast<int>(std::lround(corners[0].x * scaleX));
    const int right = static_cast<int>(std::lround(corners[1].x * scaleX));
    const int top = static_cast<int>(std::lround(corners[3].y * scaleY));
    const int bottom = static_cast<int>(std::lround(corners[0].y * scaleY));
    return PixelRect{left, top, right - left, bottom - top};
}

// Draws two quads in a row as one copy when the upper lies wholly on the lower. False leaves both
// to the caller, which draws them one by one.
bool SdlRenderer::replayComposed(const Command& under, const Command& over, const DrawState& state) {
    // Only straight into the picture: render targets for shaped stencils have their own scale.
    if (over.kind != Kind::Quad || state.target || !under.texture || !over.texture) return false;
    const std::optional<PixelRect> bottom = snappedOutputRect(under), top = snappedOutputRect(over);
    if (!bottom || !top || bottom->isEmpty() || top->isEmpty() || top->intersection(*bottom) != *top) return false;
    // The offset between the two is stored, not their places: a pair that moves together keeps its
    // key, as long as its rounded sizes and offset stay the same.
    const ComposedCopies::Key key{{under.texture, texelsOf(under.texels), bottom->w, bottom->h},
                                  {over.texture, texelsOf(over.texels), top->w, top->h},
                                  top->x - bottom->x,
                                  top->y - bottom->y};
    const ComposedCopies::Placed composed =
        m_composed.find(m_device, key, under.texture->getImage(), over.texture->getImage(), m_framesDrawn);
    if (!composed) {
        // Drawn apart this time; the frame after they come to rest draws them composed.
        m_provisional.push_back(FrameDamage::boundsOf(m_drawn, under));
        return false;
    }
    const float scaleX = m_letterbox.scaleX(), scaleY = m_letterbox.scaleY();
    const SDL_Rect source{composed.rect.x, composed.rect.y, bottom->w, bottom->h};
    const SDL_FRect destination =
        nudged({static_cast<float>(bottom->x) / scaleX, static_cast<float>(bottom->y) / scaleY,
                static_cast<float>(bottom->w) / scaleX, static_cast<float>(bottom->h) / scaleY},
               scaleX, scaleY);
    countDeviceCopy();
    SDL_RenderCopyF(m_device, composed.texture, &source, &destination);
    return true;
}

void SdlRenderer::replayQuad(const Command& command, const DrawState& state) {
    SDL_Texture* device = deviceTexture(command.texture);
    if (!device) return;
    countDeviceCopy();
    const Vec2* corners = command.corners;
    // Bottom-left to the right of bottom-right: mirrored; bottom above top (y down): flipped.
    int flip = SDL_FLIP_NONE;
    if (corners[1].x < corners[0].x) flip |= SDL_FLIP_HORIZONTAL;
    if (corners[0].y < corners[3].y) flip |= SDL_FLIP_VERTICAL;
    // The size has to be positive, so the smaller corner and absolute lengths are taken and the
    // mirroring goes into flip: corners at x = 50 and 10 give x 10, width 40.
    const SDL_FRect destination{std::min(corners[0].x, corners[1].x) - static_cast<float>(state.originX),
                                std::min(corners[0].y, corners[3].y) - static_cast<float>(state.originY),
                                std::fabs(corners[1].x - corners[0].x), std::fabs(corners[0].y - corners[3].y)};
    const Rect& texels = command.texels;
    const PixelRect whole = texelsOf(texels);
    const SDL_Rect source{whole.x, whole.y, whole.w, whole.h};
    SDL_Rect drawnSource = source;
    SDL_FRect drawnDestination = destination;
    const float scaleX = m_letterbox.scaleX(), scaleY = m_letterbox.scaleY();
    // At scale 0.5 a source 100 texels wide drawn 150 units wide takes 75 output pixels, so a copy
    // 75 wide is asked for; drawn 200 wide it takes 100 and the original does.
    if (std::lround(destination.w * scaleX) != source.w || std::lround(destination.h * scaleY) != source.h) {
        // Edges on whole output pixels, each rounded once: quads that share an edge (the slices of a
        // nine-slice picture, neighbouring tiles) meet without a gap or an overlap.
        const float left = std::round(destination.x * scaleX),
                    right = std::round((destination.x + destination.w) * scaleX);
        const float top = std::round(destination.y * scaleY),
                    bottom = std::round((destination.y + destination.h) * scaleY);
        const int width = static_cast<int>(right - left), height = static_cast<int>(bottom - top);
        if (SDL_Texture* scaled = scaledCopy(command.texture, source, width, height)) {
            device = scaled;
            drawnSource = {0, 0, width, height};
            drawnDestination = {left / scaleX, top / scaleY, (right - left) / scaleX, (bottom - top) / scaleY};
        } else {
            m_provisional.push_back(FrameDamage::boundsOf(m_drawn, command));
        }
    }
    useScaleMode(device, drawnSource, drawnDestination);
    const Color4B& color = command.color;
    // SDL keeps tint, alpha and blend mode with the texture, and quads share textures, so all are
    // set for each draw.
    SDL_SetTextureColorMod(device, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(device, color.a);
    // Texels all opaque (pictures often carry an alpha channel they do not use) copy unblended.
    const bool opaque =
        color.a == 255 && minimumAlpha(command.texture, {source.x, source.y, source.w, source.h}) == 255;
    SDL_SetTextureBlendMode(device, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    drawnDestination = nudged(drawnDestination, scaleX, scaleY);
    // The plain copy when nothing is mirrored: backends draw it by a faster path.
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(m_device, device, &drawnSource, &drawnDestination);
    else
        SDL_RenderCopyExF(m_device, device, &drawnSource, &drawnDestination, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

size_t SdlRenderer::ScaledKeyHash::operator()(const ScaledKey& key) const {
    size_t hash = std::hash<const void*>()(key.texture);
    for (int value : {key.x, key.y, key.w, key.h, key.width, key.height}) hash = hash * 31 + static_cast<size_t>(value);
    return hash;
}

// Null sends replayQuad back to the unscaled picture. The limit holds for the source texels and
// the result alike, and a 4096x1024 copy just meets it.
SDL_Texture* SdlRenderer::scaledCopy(Texture2D* texture, const SDL_Rect& source, int width, int height) {
    constexpr int kLargestScaledCopy = 2048 * 2048;
    if (width <= 0 || height <= 0 || width * height > kLargestScaledCopy || source.w * source.h > kLargestScaledCopy)
        return nullptr;
    const ScaledKey key{texture, source.x, source.y, source.w, source.h, width, height};
    // A size met in one frame only (a picture growing or shrinking) is drawn as it is.
    return m_scaledCopies.find(key, m_framesDrawn, [&] { return makeScaledCopy(texture, source, width, height); });
}

SDL_Texture* SdlRenderer::makeScaledCopy(Texture2D* texture, const SDL_Rect& source, int width, int height) {
    const Image scaled = resample(texture->getImage(), {source.x, source.y, source.w, source.h}, width, height);
    if (scaled.isEmpty()) return nullptr;
    SDL_Texture* made = makeTexture(m_device, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!made) return nullptr;
    device_pixels::upload(made, scaled);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeNearest);
    return made;
}

// Ends a drawn frame for the caches. m_framesDrawn is the clock that the lookups were given during
// the replay, so it moves on only afterwards; frames that endFrame leaves undrawn do not move it.
void SdlRenderer::dropUnusedScaledCopies() {
    ++m_framesDrawn;
    m_composed.dropUnused(m_framesDrawn);
    m_scaledCopies.dropUnused(m_framesDrawn, SDL_DestroyTexture);
}

void SdlRenderer::useScaleMode(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination) {
    // A copy at its own size in output pixels gains nothing from filtering, and costs less
    // without (much less on software GL).
    const bool sameSize = nearlyEqual(destination.w * m_letterbox.scaleX(), static_cast<float>(source.w)) &&
                          nearlyEqual(destination.h * m_letterbox.scaleY(), static_cast<float>(source.h));
    // A scaled copy without a resampled picture for its size is in motion (growing, shrinking,
    // or shown for the first frame). On the software renderer, where a filtered scaled copy
    // costs many times a plain one, it is drawn unfiltered; the frame after it comes to rest
    // draws it again from its resampled picture.
    const SDL_ScaleMode wanted = sameSize || m_partialRedraw ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode current = SDL_ScaleModeLinear;
    // The mode stays with the texture after the draw, so it is compared first and changed only
    // when it differs.
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current != wanted) SDL_SetTextureScaleMode(texture, wanted);
}

void SdlRenderer::replayTriangles(const Command& command, const DrawState& state) {
    countDeviceCopy();
    const Vertex* v = m_drawn.vertices(command);
    const float ox = static_cast<float>(state.originX), oy = static_cast<float>(state.originY);
    if (plainRectangle(command, v)) {
        const SDL_FRect rect =
            nudged({std::min(v[0].position.x, v[1].position.x) - ox, std::min(v[0].position.y, v[3].position.y) - oy,
                    std::fabs(v[1].position.x - v[0].position.x), std::fabs(v[0].position.y - v[3].position.y)},
                   m_letterbox.scaleX(), m_letterbox.scaleY());
        SDL_SetRenderDrawColor(m_device, v[0].color.r, v[0].color.g, v[0].color.b, v[0].color.a);
        // An opaque fill replaces what is under it, which costs far less than blending.
        if (v[0].color.a == 255) SDL_SetRenderDrawBlendMode(m_device, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(m_device, &rect);
        if (v[0].color.a == 255) SDL_SetRenderDrawBlendMode(m_device, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_Texture* device = nullptr;
    if (command.texture) {
        device = deviceTexture(command.texture);
        if (!device) return;
        SDL_SetTextureColorMod(device, 255, 255, 255);
        SDL_SetTextureAlphaMod(device, 255);
        SDL_SetTextureBlendMode(device, SDL_BLENDMODE_BLEND);
    }
    // m_geometry is a member, so its storage is used again from call to call. The recorded indices
    // go to SDL as they are, and so count from the command's own first vertex.
    m_geometry.resize(command.vertexCount);
    for (uint32_t i = 0; i < command.vertexCount; ++i)
        m_geometry[i] = {{v[i].position.x - ox, v[i].position.y - oy},
                         {v[i].color.r, v[i].color.g, v[i].color.b, v[i].color.a},
                         {v[i].texCoord.x, v[i].texCoord.y}};
    SDL_RenderGeometry(m_device, device, m_geometry.data(), static_cast<int>(command.vertexCount),
                       m_drawn.indices(command), static_cast<int>(command.indexCount));
}

Image SdlRenderer::readPixels() const {
    if (!m_device) return {};
    if (m_window) {
        // A presented back buffer holds nothing reliable: the last frame is drawn again offscreen.
        std::shared_ptr<SdlRenderer> capture = createOffscreen(m_width, m_height);
        if (!capture) return {};
        // The capture gets a copy of the recording and uploads its own textures, since those of
        // one SDL renderer cannot be used with another.
        capture->m_recording = m_drawn;
        capture->endFrame();
        return capture->readPixels();
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(m_width) * m_height * 4);
    const int result = SDL_RenderReadPixels(m_device, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), m_width * 4);
    if (result != 0) {
        ENGINE_LOG("cannot read the frame: %s", SDL_GetError());
        return {};
    }
    return Image(m_width, m_height, std::move(pixels), false);
}

// Unlike readPixels, this takes what the device's back buffer holds now, bars included, in output
// pixels.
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

bool SdlRenderer::saveScreenshot(const std::string& path) const {
    Image frame = readPixels();
    if (frame.isEmpty()) return false;
    // The picture on screen is opaque, whatever alpha the drawing left behind.
    std::vector<uint8_t>& pixels = frame.getPixels();
    // Alpha is the fourth byte of each RGBA pixel: 3, 7, 11 and so on.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return PngWriter::write(frame, path);
}

}  // namespace engine

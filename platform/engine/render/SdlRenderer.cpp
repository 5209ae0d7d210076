#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr float kAxisTolerance = 0.01f;

bool nearlyEqual(float a, float b) { return std::fabs(a - b) < kAxisTolerance; }

// Content drawn into a cleared target holds colour times alpha; the composite wants it back
// as plain colour so it blends like any other picture.
uint32_t unpremultiply(uint32_t argb) {
    const uint32_t a = argb >> 24;
    if (a == 0) return 0;
    if (a == 255) return argb;
    auto channel = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
    return (a << 24) | (channel((argb >> 16) & 0xff) << 16) | (channel((argb >> 8) & 0xff) << 8) |
           channel(argb & 0xff);
}
}  // namespace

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
    return std::shared_ptr<SdlRenderer>(new SdlRenderer(device, surface, width, height));
}

std::shared_ptr<SdlRenderer> SdlRenderer::createForDevice(SDL_Renderer* device, int width, int height) {
    if (!device || width <= 0 || height <= 0) return nullptr;
    std::shared_ptr<SdlRenderer> renderer(new SdlRenderer(device, nullptr, width, height));
    renderer->m_canvas = SDL_CreateTexture(device, kPixelFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!renderer->m_canvas) {
        ENGINE_LOG("cannot make the %dx%d canvas: %s", width, height, SDL_GetError());
        return nullptr;
    }
    return renderer;
}

SdlRenderer::SdlRenderer(SDL_Renderer* device, SDL_Surface* surface, int width, int height)
    : m_device(device), m_surface(surface), m_width(width), m_height(height) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(device, &info) == 0) m_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() { releaseDevice(); }

void SdlRenderer::releaseDevice() {
    if (!m_device) return;
    for (auto& [texture, deviceTexture] : m_textures) SDL_DestroyTexture(deviceTexture);
    m_textures.clear();
    for (ClipLevel& level : m_clipLevels)
        for (SDL_Texture* texture : {level.stencil, level.content, level.composite})
            if (texture) SDL_DestroyTexture(texture);
    m_clipLevels.clear();
    if (m_canvas) SDL_DestroyTexture(m_canvas);
    m_canvas = nullptr;
    SDL_DestroyRenderer(m_device);
    m_device = nullptr;
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = nullptr;
}

void SdlRenderer::forgetTexture(const Texture2D* texture) {
    auto it = m_textures.find(texture);
    if (it == m_textures.end()) return;
    if (m_device) SDL_DestroyTexture(it->second);
    m_textures.erase(it);
}

SDL_Texture* SdlRenderer::deviceTexture(Texture2D* texture) {
    if (auto it = m_textures.find(texture); it != m_textures.end()) return it->second;
    const Image& image = texture->getImage();
    SDL_Texture* made =
        SDL_CreateTexture(m_device, kPixelFormat, SDL_TEXTUREACCESS_STATIC, image.getWidth(), image.getHeight());
    if (!made) {
        ENGINE_LOG("cannot upload a %dx%d picture: %s", image.getWidth(), image.getHeight(), SDL_GetError());
        return nullptr;
    }
    std::vector<uint32_t> converted(static_cast<size_t>(image.getWidth()) * image.getHeight());
    SDL_ConvertPixels(image.getWidth(), image.getHeight(), SDL_PIXELFORMAT_RGBA32, image.getPixels().data(),
                      image.getWidth() * 4, kPixelFormat, converted.data(), image.getWidth() * 4);
    SDL_UpdateTexture(made, nullptr, converted.data(), image.getWidth() * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    m_textures[texture] = made;
    return made;
}

SDL_Texture* SdlRenderer::makeTarget() {
    SDL_Texture* target = SDL_CreateTexture(m_device, kPixelFormat, SDL_TEXTUREACCESS_TARGET, m_width, m_height);
    if (target) SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    return target;
}

void SdlRenderer::beginFrame(const Color4B& clearColor) {
    resetDrawCalls();
    if (!m_device) return;
    m_clipDepth = 0;
    SDL_SetRenderTarget(m_device, baseTarget());
    SDL_RenderSetClipRect(m_device, nullptr);
    SDL_SetRenderDrawColor(m_device, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(m_device);
}

void SdlRenderer::endFrame() {
    if (!m_device) return;
    // Clips left open by a faulty tree are closed so the frame still shows.
    while (m_clipDepth > 0) endClip();
    SDL_RenderFlush(m_device);
}

bool SdlRenderer::drawingSuppressed() const {
    if (!m_device) return true;
    if (m_clipDepth == 0) return false;
    const ClipLevel& level = m_clipLevels[m_clipDepth - 1];
    return !level.inStencil && level.skipContent;
}

void SdlRenderer::noteStencilBounds(const Vec2& p) {
    if (m_clipDepth == 0) return;
    ClipLevel& level = m_clipLevels[m_clipDepth - 1];
    if (!level.inStencil) return;
    if (!level.hasStencilBounds) {
        level.minX = level.maxX = p.x;
        level.minY = level.maxY = p.y;
        level.hasStencilBounds = true;
        return;
    }
    level.minX = std::min(level.minX, p.x);
    level.maxX = std::max(level.maxX, p.x);
    level.minY = std::min(level.minY, p.y);
    level.maxY = std::max(level.maxY, p.y);
}

void SdlRenderer::drawQuad(Texture2D* texture, const Vec2 (&corners)[4], const Rect& texels, const Color4B& color) {
    if (!texture || drawingSuppressed()) return;
    const bool axisAligned = nearlyEqual(corners[0].y, corners[1].y) && nearlyEqual(corners[3].y, corners[2].y) &&
                             nearlyEqual(corners[0].x, corners[3].x) && nearlyEqual(corners[1].x, corners[2].x);
    if (!axisAligned) {
        Renderer::drawQuad(texture, corners, texels, color);
        return;
    }
    SDL_Texture* device = deviceTexture(texture);
    if (!device) return;
    countDrawCall();
    for (const Vec2& corner : corners) noteStencilBounds(corner);
    // Bottom-left to the right of bottom-right: mirrored; bottom above top (y down): flipped.
    int flip = SDL_FLIP_NONE;
    if (corners[1].x < corners[0].x) flip |= SDL_FLIP_HORIZONTAL;
    if (corners[0].y < corners[3].y) flip |= SDL_FLIP_VERTICAL;
    const SDL_FRect destination{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[3].y),
                                std::fabs(corners[1].x - corners[0].x), std::fabs(corners[0].y - corners[3].y)};
    const SDL_Rect source{static_cast<int>(std::lround(texels.getMinX())), static_cast<int>(std::lround(texels.getMinY())),
                          static_cast<int>(std::lround(texels.size.width)),
                          static_cast<int>(std::lround(texels.size.height))};
    SDL_SetTextureColorMod(device, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(device, color.a);
    SDL_SetTextureBlendMode(device, texture->hasAlpha() || color.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderCopyExF(m_device, device, &source, &destination, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                                size_t indexCount) {
    if (drawingSuppressed() || vertexCount == 0 || indexCount == 0) return;
    countDrawCall();
    for (size_t i = 0; i < vertexCount; ++i) noteStencilBounds(vertices[i].position);
    if (!texture && vertexCount == 4 && indexCount == 6) {
        const Vertex* v = vertices;
        const bool uniform = v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color;
        const bool axisAligned = nearlyEqual(v[0].position.y, v[1].position.y) &&
                                 nearlyEqual(v[3].position.y, v[2].position.y) &&
                                 nearlyEqual(v[0].position.x, v[3].position.x) &&
                                 nearlyEqual(v[1].position.x, v[2].position.x);
        if (uniform && axisAligned) {
            const SDL_FRect rect{std::min(v[0].position.x, v[1].position.x), std::min(v[0].position.y, v[3].position.y),
                                 std::fabs(v[1].position.x - v[0].position.x),
                                 std::fabs(v[0].position.y - v[3].position.y)};
            SDL_SetRenderDrawColor(m_device, v[0].color.r, v[0].color.g, v[0].color.b, v[0].color.a);
            SDL_RenderFillRectF(m_device, &rect);
            return;
        }
    }
    SDL_Texture* device = nullptr;
    if (texture) {
        device = deviceTexture(texture);
        if (!device) return;
        SDL_SetTextureColorMod(device, 255, 255, 255);
        SDL_SetTextureAlphaMod(device, 255);
        SDL_SetTextureBlendMode(device, SDL_BLENDMODE_BLEND);
    }
    std::vector<SDL_Vertex> converted(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        converted[i] = {{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a},
                        {v.texCoord.x, v.texCoord.y}};
    }
    SDL_RenderGeometry(m_device, device, converted.data(), static_cast<int>(vertexCount), indices,
                       static_cast<int>(indexCount));
}

void SdlRenderer::applyClipOf(const ClipLevel* level) {
    if (level && !level->inStencil && level->clipped) {
        const SDL_Rect rect{level->clipX, level->clipY, level->clipW, level->clipH};
        SDL_RenderSetClipRect(m_device, &rect);
    } else {
        SDL_RenderSetClipRect(m_device, nullptr);
    }
}

void SdlRenderer::beginClip(bool inverted, float alphaThreshold) {
    if (!m_device) return;
    if (m_clipDepth == m_clipLevels.size()) m_clipLevels.emplace_back();
    ClipLevel& level = m_clipLevels[m_clipDepth++];
    if (!level.stencil) level.stencil = makeTarget();
    if (!level.content) level.content = makeTarget();
    level.outer = SDL_GetRenderTarget(m_device);
    level.inverted = inverted;
    level.alphaThreshold = alphaThreshold;
    level.inStencil = true;
    level.skipContent = false;
    level.clipped = false;
    level.hasStencilBounds = false;
    SDL_SetRenderTarget(m_device, level.stencil);
    SDL_RenderSetClipRect(m_device, nullptr);
    SDL_SetRenderDrawColor(m_device, 0, 0, 0, 0);
    SDL_RenderClear(m_device);
}

void SdlRenderer::beginClipContent() {
    if (!m_device || m_clipDepth == 0) return;
    ClipLevel& level = m_clipLevels[m_clipDepth - 1];
    level.inStencil = false;
    SDL_SetRenderTarget(m_device, level.content);
    SDL_RenderSetClipRect(m_device, nullptr);
    SDL_SetRenderDrawColor(m_device, 0, 0, 0, 0);
    SDL_RenderClear(m_device);
    if (level.inverted) return;
    // Content can only show within the stencil's bounds.
    if (!level.hasStencilBounds) {
        level.skipContent = true;
        return;
    }
    const int x0 = std::clamp(static_cast<int>(std::floor(level.minX)), 0, m_width);
    const int y0 = std::clamp(static_cast<int>(std::floor(level.minY)), 0, m_height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(level.maxX)), 0, m_width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(level.maxY)), 0, m_height);
    if (x1 <= x0 || y1 <= y0) {
        level.skipContent = true;
        return;
    }
    level.clipped = true;
    level.clipX = x0;
    level.clipY = y0;
    level.clipW = x1 - x0;
    level.clipH = y1 - y0;
    applyClipOf(&level);
}

void SdlRenderer::endClip() {
    if (!m_device || m_clipDepth == 0) return;
    ClipLevel& level = m_clipLevels[m_clipDepth - 1];
    if (level.inStencil) beginClipContent();
    const bool show = !level.skipContent;
    const SDL_Rect region = level.clipped ? SDL_Rect{level.clipX, level.clipY, level.clipW, level.clipH}
                                          : SDL_Rect{0, 0, m_width, m_height};
    if (show && region.w > 0 && region.h > 0) {
        const size_t count = static_cast<size_t>(region.w) * region.h;
        m_stencilPixels.resize(count);
        m_contentPixels.resize(count);
        SDL_RenderSetClipRect(m_device, nullptr);
        SDL_SetRenderTarget(m_device, level.stencil);
        SDL_RenderReadPixels(m_device, &region, kPixelFormat, m_stencilPixels.data(), region.w * 4);
        SDL_SetRenderTarget(m_device, level.content);
        SDL_RenderReadPixels(m_device, &region, kPixelFormat, m_contentPixels.data(), region.w * 4);
        const uint32_t threshold =
            level.alphaThreshold >= 1.0f ? 0u
                                         : static_cast<uint32_t>(std::max(0.0f, level.alphaThreshold) * 255.0f);
        for (size_t i = 0; i < count; ++i) {
            const bool inside = (m_stencilPixels[i] >> 24) > threshold;
            m_contentPixels[i] = inside != level.inverted ? unpremultiply(m_contentPixels[i]) : 0u;
        }
        if (!level.composite) {
            level.composite =
                SDL_CreateTexture(m_device, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, m_width, m_height);
            if (level.composite) SDL_SetTextureBlendMode(level.composite, SDL_BLENDMODE_BLEND);
        }
        if (level.composite) SDL_UpdateTexture(level.composite, &region, m_contentPixels.data(), region.w * 4);
    }
    SDL_SetRenderTarget(m_device, level.outer);
    --m_clipDepth;
    applyClipOf(m_clipDepth > 0 ? &m_clipLevels[m_clipDepth - 1] : nullptr);
    if (show && level.composite && region.w > 0 && region.h > 0) {
        countDrawCall();
        SDL_RenderCopy(m_device, level.composite, &region, &region);
        if (m_clipDepth > 0) {
            ClipLevel& outer = m_clipLevels[m_clipDepth - 1];
            if (outer.inStencil) {
                noteStencilBounds({static_cast<float>(region.x), static_cast<float>(region.y)});
                noteStencilBounds({static_cast<float>(region.x + region.w), static_cast<float>(region.y + region.h)});
            }
        }
    }
}

Image SdlRenderer::readPixels() const {
    if (!m_device) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(m_width) * m_height * 4);
    SDL_Texture* previous = SDL_GetRenderTarget(m_device);
    SDL_SetRenderTarget(m_device, baseTarget());
    const int result = SDL_RenderReadPixels(m_device, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), m_width * 4);
    SDL_SetRenderTarget(m_device, previous);
    if (result != 0) {
        ENGINE_LOG("cannot read the frame: %s", SDL_GetError());
        return {};
    }
    return Image(m_width, m_height, std::move(pixels), false);
}

bool SdlRenderer::saveScreenshot(const std::string& path) const {
    Image frame = readPixels();
    if (frame.isEmpty()) return false;
    // The picture on screen is opaque, whatever alpha the drawing left behind.
    std::vector<uint8_t>& pixels = frame.getPixels();
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return PngWriter::write(frame, path);
}

}  // namespace engine

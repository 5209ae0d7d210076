#include "engine/render/FrameReplay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/render/CommandShapes.h"
#include "engine/render/DevicePixels.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/Texture2D.h"

// Sections of this file (each starts at a line "// ---- [SECTION] <name> ----"):
// Helpers, Construction and textures, Whole and partial frames, Output and state,
// Replaying commands, Clips, Composed copies, Quads and scaled copies,
// Triangles and turned pictures

namespace engine {

// ---- [SECTION] Helpers ----
namespace {
using device_pixels::nudged;
using device_pixels::texelsOf;
constexpr Uint32 kPixelFormat = device_pixels::kFormat;
constexpr float kSizeTolerance = 0.01f;

bool nearlyEqual(float a, float b) { return std::fabs(a - b) < kSizeTolerance; }

// The stencil's alpha a pixel needs to count as inside: above the threshold, or any at all for 1.
int stencilAlphaThreshold(float alphaThreshold) {
    return alphaThreshold >= 1.0f ? 0 : static_cast<int>(std::max(0.0f, alphaThreshold) * 255.0f);
}

// Content drawn into a cleared target holds colour times alpha; the composite wants it back
// as plain colour so it blends like any other picture.
uint32_t unpremultiply(uint32_t argb) {
    const uint32_t a = argb >> 24;
    if (a == 0) return 0;
    if (a == 255) return argb;
    auto channel = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
    return (a << 24) | (channel((argb >> 16) & 0xff) << 16) | (channel((argb >> 8) & 0xff) << 8) | channel(argb & 0xff);
}

SDL_Texture* makeTexture(SDL_Renderer* device, int access, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(device, kPixelFormat, access, width, height);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}
}  // namespace

namespace {
bool softwareRenderer(SDL_Renderer* device) {
    SDL_RendererInfo info{};
    return device && SDL_GetRendererInfo(device, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}
// A quarter turn stays with the triangles, which SDL itself draws as a turned copy of its own
// there, unlike its turned copies at a quarter turn.
bool quarterTurn(double degrees) {
    const double offHalfTurn = std::fmod(std::fabs(degrees), 180.0);
    return std::fabs(offHalfTurn - 90.0) < 0.01;
}
}  // namespace

// ---- [SECTION] Construction and textures ----
FrameReplay::FrameReplay(SDL_Renderer* device, int pictureWidth, int pictureHeight, bool window)
    : m_device(device),
      m_width(pictureWidth),
      m_height(pictureHeight),
      m_window(window),
      m_turnedAsCopies(softwareRenderer(device)) {}

FrameReplay::~FrameReplay() { release(); }

void FrameReplay::release() {
    if (!m_device) return;
    m_underlay.release();
    m_composed.release();
    m_scaledCopies.release();
    for (auto& [texture, deviceTexture] : m_textures) SDL_DestroyTexture(deviceTexture);
    m_textures.clear();
    for (ClipTargets& targets : m_clipTargets)
        for (SDL_Texture* texture : {targets.stencil, targets.content, targets.composite})
            if (texture) SDL_DestroyTexture(texture);
    m_clipTargets.clear();
    m_device = nullptr;
}

void FrameReplay::forget(const Texture2D* texture) {
    m_minimumAlphas.erase(texture);
    m_composed.forget(texture);
    if (m_device) m_scaledCopies.forget(texture);
    auto it = m_textures.find(texture);
    if (it == m_textures.end()) return;
    if (m_device) SDL_DestroyTexture(it->second);
    m_textures.erase(it);
}

void FrameReplay::start(const FrameRecording& frame, const Letterbox& letterbox) {
    m_frame = &frame;
    m_letterbox = letterbox;
    m_clipDepth = 0;
    m_maskedPixels = 0;
    m_deviceDraws = 0;
    m_compositedClips = 0;
    m_provisional.clear();
}

void FrameReplay::finishFrame() {
    // Copies made for what stays drawn the same way are counted in frames drawn.
    ++m_framesDrawn;
    m_composed.dropUnused(m_framesDrawn);
    m_scaledCopies.dropUnused(m_framesDrawn);
    SDL_RenderFlush(m_device);
    m_frame = nullptr;
}

SDL_Texture* FrameReplay::deviceTexture(Texture2D* texture) {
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

int FrameReplay::minimumAlpha(Texture2D* texture, const PixelRect& texels) {
    if (!texture->hasAlpha()) return 255;
    auto& known = m_minimumAlphas[texture];
    for (const auto& [rect, alpha] : known)
        if (rect.x == texels.x && rect.y == texels.y && rect.w == texels.w && rect.h == texels.h) return alpha;
    const Image& image = texture->getImage();
    const PixelRect area = texels.intersection({0, 0, image.getWidth(), image.getHeight()});
    int lowest = area.isEmpty() ? 0 : 255;
    for (int y = area.y; y < area.y + area.h && lowest > 0; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) lowest = std::min<int>(lowest, image.pixelAt(x, y)[3]);
    known.emplace_back(texels, lowest);
    return lowest;
}

// ---- [SECTION] Whole and partial frames ----
void FrameReplay::drawWhole(const FrameRecording& frame, const Letterbox& letterbox) {
    start(frame, letterbox);
    prepareBackBuffer();
    const DrawState root;
    replay(0, frame.commands().size(), root);
    applyState(root);
    finishFrame();
}

void FrameReplay::drawWholeKeeping(const FrameRecording& frame, const Letterbox& letterbox, size_t count) {
    start(frame, letterbox);
    prepareBackBuffer();
    const DrawState root;
    replay(0, count, root);
    applyState(root);
    SDL_RenderFlush(m_device);
    m_underlay.capture(m_device, m_letterbox, m_width, m_height, count);
    useLetterbox();
    replay(count, frame.commands().size(), root);
    applyState(root);
    finishFrame();
}

std::vector<PixelRect> FrameReplay::drawRegions(const FrameRecording& frame, const Letterbox& letterbox,
                                                const std::vector<PixelRect>& regions) {
    start(frame, letterbox);
    std::vector<PixelRect> redrawn;
    SDL_SetRenderTarget(m_device, nullptr);
    useLetterbox();
    for (const PixelRect& region : regions) {
        DrawState state;
        state.clipped = true;
        state.clip = region;
        applyState(state);
        const size_t covered = lastCovering(region);
        if (m_underlay.count() > covered) {
            m_underlay.draw(m_device, m_width, m_height);
        } else {
            clearRegion(region, state);
        }
        replay(std::max(covered, m_underlay.count()), frame.commands().size(), state);
        redrawn.push_back(toOutput(region));
    }
    applyState(DrawState());
    finishFrame();
    return redrawn;
}

size_t FrameReplay::lastCovering(const PixelRect& region) {
    // Whatever an opaque drawing covers wholly needs no drawing under it.
    const auto& commands = m_frame->commands();
    const PixelRect inner = region.grown(1);
    size_t last = 0;
    int depth = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command& command = commands[i];
        if (command.kind == Kind::BeginClip) ++depth;
        if (command.kind == Kind::EndClip) --depth;
        if (depth != 0 || command.kind == Kind::EndClip) continue;
        if (FrameDamage::boundsOf(*m_frame, command).intersection(inner) != inner) continue;
        if (opaque(command)) last = i;
    }
    return last;
}

bool FrameReplay::opaque(const Command& command) {
    if (command.kind == Kind::Triangles) {
        const Vertex* v = m_frame->vertices(command);
        return command_shapes::plainRectangle(command, v) && v[0].color.a == 255;
    }
    if (command.kind != Kind::Quad || command.color.a != 255) return false;
    return minimumAlpha(command.texture, texelsOf(command.texels)) == 255;
}

// ---- [SECTION] Output and state ----
PixelRect FrameReplay::toOutput(const PixelRect& region) const {
    // One pixel more on each side covers how the device rounds a scaled clip rectangle.
    const float scaleX = m_letterbox.scaleX(), scaleY = m_letterbox.scaleY();
    const int x0 = m_letterbox.x() + static_cast<int>(std::floor(static_cast<float>(region.x) * scaleX)) - 1;
    const int y0 = m_letterbox.y() + static_cast<int>(std::floor(static_cast<float>(region.y) * scaleY)) - 1;
    const int x1 = m_letterbox.x() + static_cast<int>(std::ceil(static_cast<float>(region.x + region.w) * scaleX)) + 1;
    const int y1 = m_letterbox.y() + static_cast<int>(std::ceil(static_cast<float>(region.y + region.h) * scaleY)) + 1;
    const PixelRect picture{m_letterbox.x(), m_letterbox.y(), m_letterbox.width(), m_letterbox.height()};
    return PixelRect{x0, y0, x1 - x0, y1 - y0}.intersection(picture);
}

void FrameReplay::prepareBackBuffer() {
    const Color4B& clear = m_frame->clearColor();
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

void FrameReplay::useLetterbox() {
    SDL_RenderSetScale(m_device, 1.0f, 1.0f);
    const SDL_Rect viewport{m_letterbox.x(), m_letterbox.y(), m_letterbox.width(), m_letterbox.height()};
    // The viewport is given in pixels before the scale applies, so it lands on whole pixels.
    SDL_RenderSetViewport(m_device, &viewport);
    SDL_RenderSetScale(m_device, m_letterbox.scaleX(), m_letterbox.scaleY());
}

void FrameReplay::applyState(const DrawState& state) {
    if (SDL_GetRenderTarget(m_device) != state.target) SDL_SetRenderTarget(m_device, state.target);
    if (!state.clipped) {
        SDL_RenderSetClipRect(m_device, nullptr);
        return;
    }
    const SDL_Rect clip{state.clip.x - state.originX, state.clip.y - state.originY, state.clip.w, state.clip.h};
    SDL_RenderSetClipRect(m_device, &clip);
}

void FrameReplay::clearRegion(const PixelRect& region, const DrawState& state) {
    const Color4B& clear = state.target ? Color4B(0, 0, 0, 0) : m_frame->clearColor();
    const SDL_FRect rect =
        nudged({static_cast<float>(region.x - state.originX), static_cast<float>(region.y - state.originY),
                static_cast<float>(region.w), static_cast<float>(region.h)},
               m_letterbox.scaleX(), m_letterbox.scaleY());
    SDL_SetRenderDrawBlendMode(m_device, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_device, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRectF(m_device, &rect);
    SDL_SetRenderDrawBlendMode(m_device, SDL_BLENDMODE_BLEND);
}

PixelRect FrameReplay::drawableArea(const DrawState& state) const {
    const PixelRect picture{0, 0, m_width, m_height};
    return state.clipped ? state.clip.intersection(picture) : picture;
}

// ---- [SECTION] Replaying commands ----
size_t FrameReplay::replay(size_t begin, size_t end, const DrawState& state) {
    const auto& commands = m_frame->commands();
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

bool FrameReplay::outsideClip(const Command& command, const DrawState& state) const {
    // A pixel more for what filtering spreads past a drawing's edge.
    return state.clipped && FrameDamage::boundsOf(*m_frame, command).grown(1).intersection(state.clip).isEmpty();
}

size_t FrameReplay::matchingCommand(size_t begin, Kind kind) const {
    const auto& commands = m_frame->commands();
    int depth = 0;
    for (size_t i = begin; i < commands.size(); ++i) {
        const Kind at = commands[i].kind;
        if (at == Kind::BeginClip) ++depth;
        if (at == kind && depth == 1) return i;
        if (at == Kind::EndClip) --depth;
    }
    return commands.size();
}

// ---- [SECTION] Clips ----
size_t FrameReplay::replayClip(size_t begin, const DrawState& state) {
    const Command& clip = m_frame->commands()[begin];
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

bool FrameReplay::solidRectangle(size_t begin, size_t end, float alphaThreshold, PixelRect& rect) {
    if (end != begin + 1) return false;
    const Command& command = m_frame->commands()[begin];
    const int threshold = stencilAlphaThreshold(alphaThreshold);
    const Vec2* corners = command.corners;
    Vec2 fromVertices[4];
    if (command.kind == Kind::Triangles) {
        const Vertex* v = m_frame->vertices(command);
        if (!command_shapes::plainRectangle(command, v) || v[0].color.a <= threshold) return false;
        for (int i = 0; i < 4; ++i) fromVertices[i] = v[i].position;
        corners = fromVertices;
    } else if (command.kind != Kind::Quad) {
        return false;
    }
    if (!command_shapes::axisAligned(corners[0], corners[1], corners[2], corners[3])) return false;
    const int x0 = static_cast<int>(std::lround(std::min(corners[0].x, corners[1].x)));
    const int x1 = static_cast<int>(std::lround(std::max(corners[0].x, corners[1].x)));
    const int y0 = static_cast<int>(std::lround(std::min(corners[0].y, corners[3].y)));
    const int y1 = static_cast<int>(std::lround(std::max(corners[0].y, corners[3].y)));
    rect = {x0, y0, x1 - x0, y1 - y0};
    if (command.kind == Kind::Quad) {
        const Rect& t = command.texels;
        const PixelRect texels = texelsOf(t);
        if (minimumAlpha(command.texture, texels) * command.color.a / 255 <= threshold) return false;
    }
    return true;
}

PixelRect FrameReplay::boundsOf(size_t begin, size_t end) const {
    PixelRect bounds;
    const auto& commands = m_frame->commands();
    for (size_t i = begin; i < end; ++i) bounds = bounds.united(FrameDamage::boundsOf(*m_frame, commands[i]));
    return bounds;
}

FrameReplay::ClipTargets* FrameReplay::clipTargets(size_t depth, int width, int height) {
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

void FrameReplay::replayShapedClip(size_t begin, size_t content, size_t end, const PixelRect& region,
                                   const DrawState& state) {
    ClipTargets* targets = clipTargets(m_clipDepth, region.w, region.h);
    if (!targets) return;
    m_maskedPixels += static_cast<size_t>(region.w) * region.h;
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
    compositeClip(m_frame->commands()[begin], *targets, region, state);
}

void FrameReplay::compositeClip(const Command& clip, ClipTargets& targets, const PixelRect& region,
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
        const bool inside = (m_stencilPixels[i] >> 24) > threshold;
        m_contentPixels[i] = inside != clip.inverted ? unpremultiply(m_contentPixels[i]) : 0u;
    }
    SDL_UpdateTexture(targets.composite, &area, m_contentPixels.data(), region.w * 4);
    applyState(outer);
    ++m_compositedClips;
    ++m_deviceDraws;
    const SDL_Rect destination{region.x - outer.originX, region.y - outer.originY, region.w, region.h};
    SDL_RenderCopy(m_device, targets.composite, &area, &destination);
}

std::optional<PixelRect> FrameReplay::snappedOutputRect(const Command& command) const {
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

// ---- [SECTION] Composed copies ----
bool FrameReplay::replayComposed(const Command& under, const Command& over, const DrawState& state) {
    // Only straight into the picture: render targets for shaped stencils have their own scale.
    if (over.kind != Kind::Quad || state.target || !under.texture || !over.texture) return false;
    const std::optional<PixelRect> bottom = snappedOutputRect(under), top = snappedOutputRect(over);
    if (!bottom || !top || bottom->isEmpty() || top->isEmpty() || top->intersection(*bottom) != *top) return false;
    const ComposedCopies::Key key{{under.texture, texelsOf(under.texels), bottom->w, bottom->h},
                                  {over.texture, texelsOf(over.texels), top->w, top->h},
                                  top->x - bottom->x,
                                  top->y - bottom->y};
    const ComposedCopies::Placed composed =
        m_composed.find(m_device, key, under.texture->getImage(), over.texture->getImage(), m_framesDrawn);
    if (!composed) {
        // Drawn apart this time; the frame after they come to rest draws them composed.
        m_provisional.push_back(FrameDamage::boundsOf(*m_frame, under));
        return false;
    }
    const float scaleX = m_letterbox.scaleX(), scaleY = m_letterbox.scaleY();
    const SDL_Rect source{composed.rect.x, composed.rect.y, bottom->w, bottom->h};
    const SDL_FRect destination =
        nudged({static_cast<float>(bottom->x) / scaleX, static_cast<float>(bottom->y) / scaleY,
                static_cast<float>(bottom->w) / scaleX, static_cast<float>(bottom->h) / scaleY},
               scaleX, scaleY);
    ++m_deviceDraws;
    SDL_RenderCopyF(m_device, composed.texture, &source, &destination);
    return true;
}

// ---- [SECTION] Quads and scaled copies ----
void FrameReplay::replayQuad(const Command& command, const DrawState& state) {
    SDL_Texture* device = deviceTexture(command.texture);
    if (!device) return;
    ++m_deviceDraws;
    const Vec2* corners = command.corners;
    // Bottom-left to the right of bottom-right: mirrored; bottom above top (y down): flipped.
    int flip = SDL_FLIP_NONE;
    if (corners[1].x < corners[0].x) flip |= SDL_FLIP_HORIZONTAL;
    if (corners[0].y < corners[3].y) flip |= SDL_FLIP_VERTICAL;
    const SDL_FRect destination{std::min(corners[0].x, corners[1].x) - static_cast<float>(state.originX),
                                std::min(corners[0].y, corners[3].y) - static_cast<float>(state.originY),
                                std::fabs(corners[1].x - corners[0].x), std::fabs(corners[0].y - corners[3].y)};
    const Rect& texels = command.texels;
    const PixelRect whole = texelsOf(texels);
    const SDL_Rect source{whole.x, whole.y, whole.w, whole.h};
    SDL_Rect drawnSource = source;
    SDL_FRect drawnDestination = destination;
    const float scaleX = m_letterbox.scaleX(), scaleY = m_letterbox.scaleY();
    if (std::lround(destination.w * scaleX) != source.w || std::lround(destination.h * scaleY) != source.h) {
        // Edges on whole output pixels, each rounded once: quads that share an edge (the slices of a
        // nine-slice picture, neighbouring tiles) meet without a gap or an overlap.
        const float left = std::round(destination.x * scaleX),
                    right = std::round((destination.x + destination.w) * scaleX);
        const float top = std::round(destination.y * scaleY),
                    bottom = std::round((destination.y + destination.h) * scaleY);
        const int width = static_cast<int>(right - left), height = static_cast<int>(bottom - top);
        const PixelRect texels{source.x, source.y, source.w, source.h};
        if (SDL_Texture* scaled =
                m_scaledCopies.find(m_device, command.texture, texels, width, height, m_framesDrawn)) {
            device = scaled;
            drawnSource = {0, 0, width, height};
            drawnDestination = {left / scaleX, top / scaleY, (right - left) / scaleX, (bottom - top) / scaleY};
        } else {
            m_provisional.push_back(FrameDamage::boundsOf(*m_frame, command));
        }
    }
    useScaleMode(device, drawnSource, drawnDestination);
    const Color4B& color = command.color;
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

void FrameReplay::useScaleMode(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination) {
    // A copy at its own size in output pixels gains nothing from filtering, and costs less
    // without (much less on software GL).
    const bool sameSize = nearlyEqual(destination.w * m_letterbox.scaleX(), static_cast<float>(source.w)) &&
                          nearlyEqual(destination.h * m_letterbox.scaleY(), static_cast<float>(source.h));
    // A scaled copy without a resampled picture for its size is in motion (growing, shrinking,
    // or shown for the first frame). On the software renderer, where a filtered scaled copy
    // costs many times a plain one, it is drawn unfiltered; the frame after it comes to rest
    // draws it again from its resampled picture.
    const SDL_ScaleMode wanted = sameSize || m_unfilteredWhileScaling ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode current = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current != wanted) SDL_SetTextureScaleMode(texture, wanted);
}

// ---- [SECTION] Triangles and turned pictures ----
void FrameReplay::replayTriangles(const Command& command, const DrawState& state) {
    ++m_deviceDraws;
    const Vertex* v = m_frame->vertices(command);
    const float ox = static_cast<float>(state.originX), oy = static_cast<float>(state.originY);
    if (command_shapes::plainRectangle(command, v)) {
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
    // SDL places a turned copy off by the viewport's offset times the scale, so only a picture
    // drawn straight into an output without bars above or left of it is copied turned.
    const bool turnedCopyLands = m_turnedAsCopies && !state.target && m_letterbox.x() == 0 && m_letterbox.y() == 0;
    if (turnedCopyLands)
        if (const auto turned = command_shapes::turnedPicture(command, v, m_frame->indices(command));
            turned && !quarterTurn(turned->degrees)) {
            replayTurned(command, *turned, state);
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
    m_geometry.resize(command.vertexCount);
    for (uint32_t i = 0; i < command.vertexCount; ++i)
        m_geometry[i] = {{v[i].position.x - ox, v[i].position.y - oy},
                         {v[i].color.r, v[i].color.g, v[i].color.b, v[i].color.a},
                         {v[i].texCoord.x, v[i].texCoord.y}};
    SDL_RenderGeometry(m_device, device, m_geometry.data(), static_cast<int>(command.vertexCount),
                       m_frame->indices(command), static_cast<int>(command.indexCount));
}

void FrameReplay::replayTurned(const Command& command, const command_shapes::TurnedPicture& turned,
                               const DrawState& state) {
    SDL_Texture* device = deviceTexture(command.texture);
    if (!device) return;
    const float textureWidth = static_cast<float>(command.texture->getPixelsWide());
    const float textureHeight = static_cast<float>(command.texture->getPixelsHigh());
    const Rect& part = turned.texCoords;
    const int x0 = static_cast<int>(std::lround(part.getMinX() * textureWidth));
    const int y0 = static_cast<int>(std::lround(part.getMinY() * textureHeight));
    const SDL_Rect source{x0, y0, static_cast<int>(std::lround(part.getMaxX() * textureWidth)) - x0,
                          static_cast<int>(std::lround(part.getMaxY() * textureHeight)) - y0};
    const SDL_FRect destination{turned.centre.x - static_cast<float>(state.originX) - turned.width / 2,
                                turned.centre.y - static_cast<float>(state.originY) - turned.height / 2,
                                turned.width, turned.height};
    SDL_SetTextureColorMod(device, turned.color.r, turned.color.g, turned.color.b);
    SDL_SetTextureAlphaMod(device, turned.color.a);
    SDL_SetTextureBlendMode(device, SDL_BLENDMODE_BLEND);
    // Sampled at the nearest texel, as the software renderer fills textured triangles.
    SDL_ScaleMode current = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(device, &current) == 0 && current != SDL_ScaleModeNearest)
        SDL_SetTextureScaleMode(device, SDL_ScaleModeNearest);
    SDL_RenderCopyExF(m_device, device, &source, &destination, turned.degrees, nullptr,
                      turned.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

}  // namespace engine

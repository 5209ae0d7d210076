/*
 * Draws clips found in a recorded frame, where a clip is a run of commands: BeginClip, the
 * stencil, ClipContent, the content, EndClip. draw finds those bounds and picks the cheapest way
 * that fits: nothing or everything for an empty stencil, the device's clip rectangle for a solid
 * one, otherwise drawShaped. That path replays stencil and content into two textures, and
 * composite merges them on the CPU. Replaying goes through m_replayRange, which may come back into
 * draw for a nested clip; m_clipDepth keeps the textures of the levels apart.
 */
#include "engine/render/ClipReplay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/render/CommandShapes.h"
#include "engine/render/DevicePixels.h"
#include "engine/render/ReplayTextures.h"

namespace engine {
namespace {
using Command = FrameRecording::Command;
using Kind = FrameRecording::Kind;
constexpr Uint32 kPixelFormat = device_pixels::kFormat;

// The stencil's alpha a pixel needs to count as inside: above the threshold, or any at all for 1.
int stencilAlphaThreshold(float alphaThreshold) {
    // A threshold of 0.5 gives 127, so alpha 128 is the lowest that counts as inside; a negative
    // one is treated as 0.
    return alphaThreshold >= 1.0f ? 0 : static_cast<int>(std::max(0.0f, alphaThreshold) * 255.0f);
}

// Content drawn into a cleared target holds colour times alpha; the composite wants it back
// as plain colour so it blends like any other picture.
uint32_t unpremultiply(uint32_t argb) {
    const uint32_t a = argb >> 24;
    if (a == 0) return 0;
    if (a == 255) return argb;
    // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128. The
    // cap catches a channel that exceeds its alpha.
    auto channel = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
    return (a << 24) | (channel((argb >> 16) & 0xff) << 16) | (channel((argb >> 8) & 0xff) << 8) | channel(argb & 0xff);
}

SDL_Texture* makeTexture(SDL_Renderer* device, int access, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(device, kPixelFormat, access, width, height);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}
}  // namespace

ClipReplay::~ClipReplay() { release(); }

void ClipReplay::release() {
    for (ClipTargets& targets : m_clipTargets)
        for (SDL_Texture* texture : {targets.stencil, targets.content, targets.composite})
            if (texture) SDL_DestroyTexture(texture);
    m_clipTargets.clear();
}

size_t ClipReplay::draw(size_t begin, const DrawState& state) {
    const Command& clip = m_context.frame->commands()[begin];
    const size_t content = matchingCommand(begin, Kind::ClipContent);
    const size_t end = matchingCommand(begin, Kind::EndClip);
    const bool emptyStencil = m_context.boundsOf(begin + 1, content).isEmpty();
    if (emptyStencil) {
        // Nothing in the stencil: all of the content shows inverted, none of it otherwise.
        if (clip.inverted) m_replayRange(content + 1, end, state);
        m_context.applyState(state);
        return end + 1;
    }
    PixelRect rect;
    if (!clip.inverted && solidRectangle(begin + 1, content, clip.alphaThreshold, rect)) {
        DrawState inner = state;
        inner.clipped = true;
        // Intersecting with what the outer state allows means a nested clip can narrow the area
        // but not widen it.
        inner.clip = m_context.drawableArea(state).intersection(rect);
        if (!inner.clip.isEmpty()) {
            m_context.applyState(inner);
            m_replayRange(content + 1, end, inner);
        }
        m_context.applyState(state);
        return end + 1;
    }
    // Inverted, the content may show anywhere outside the stencil; otherwise only where both are
    // (a panel kept out of its window draws nothing).
    const PixelRect reach = clip.inverted ? m_context.drawableArea(state)
                                          : m_context.boundsOf(begin + 1, content).intersection(
                                                m_context.boundsOf(content + 1, end));
    const PixelRect region = m_context.drawableArea(state).intersection(reach);
    if (!region.isEmpty()) drawShaped(begin, content, end, region, state);
    m_context.applyState(state);
    return end + 1;
}

// Repeats the tests of draw without drawing, so the two must change together; the rectangle is not
// yet cut to the drawable area.
std::optional<PixelRect> ClipReplay::solidRectangleOf(size_t begin) {
    const Command& clip = m_context.frame->commands()[begin];
    const size_t content = matchingCommand(begin, Kind::ClipContent);
    PixelRect rect;
    if (clip.inverted || m_context.boundsOf(begin + 1, content).isEmpty() ||
        !solidRectangle(begin + 1, content, clip.alphaThreshold, rect))
        return std::nullopt;
    return rect;
}

void ClipReplay::drawShaped(size_t begin, size_t content, size_t end, const PixelRect& region,
                            const DrawState& state) {
    ClipTargets* targets = clipTargets(m_clipDepth, region.w, region.h);
    if (!targets) return;
    m_context.maskedPixels += static_cast<size_t>(region.w) * region.h;
    // A clip nested in the stencil or the content must take the next pool entry, or it would draw
    // over the textures being filled here.
    ++m_clipDepth;
    DrawState inner;
    // The region's corner becomes pixel 0,0 of the target: with region.x at 100, something at x
    // 130 lands at 30. The clip stays in the same coordinates as the region.
    inner.originX = region.x;
    inner.originY = region.y;
    inner.clipped = true;
    inner.clip = region;
    for (auto [target, first, last] :
         {std::tuple{targets->stencil, begin + 1, content}, std::tuple{targets->content, content + 1, end}}) {
        inner.target = target;
        m_context.applyState(inner);
        // Pooled textures may still hold an earlier clip's pixels.
        m_context.clearRegion(region, inner);
        m_replayRange(first, last, inner);
        m_context.applyState(inner);
    }
    --m_clipDepth;
    composite(m_context.frame->commands()[begin], *targets, region, state);
}

void ClipReplay::composite(const Command& clip, ClipTargets& targets, const PixelRect& region,
                           const DrawState& outer) {
    SDL_Renderer* device = m_context.device;
    const size_t count = static_cast<size_t>(region.w) * region.h;
    // The buffers are shared by all depths; a nested clip has finished with them by now, since it
    // is composited during the replay that precedes this call.
    m_stencilPixels.resize(count);
    m_contentPixels.resize(count);
    const SDL_Rect area{0, 0, region.w, region.h};
    SDL_RenderSetClipRect(device, nullptr);
    SDL_SetRenderTarget(device, targets.stencil);
    SDL_RenderReadPixels(device, &area, kPixelFormat, m_stencilPixels.data(), region.w * 4);
    SDL_SetRenderTarget(device, targets.content);
    SDL_RenderReadPixels(device, &area, kPixelFormat, m_contentPixels.data(), region.w * 4);
    const uint32_t threshold = static_cast<uint32_t>(stencilAlphaThreshold(clip.alphaThreshold));
    for (size_t i = 0; i < count; ++i) {
        const bool inside = (m_stencilPixels[i] >> 24) > threshold;
        // Inverted flips the choice: with threshold 127, stencil alpha 200 keeps a content pixel
        // in a plain clip and blanks it in an inverted one.
        m_contentPixels[i] = inside != clip.inverted ? unpremultiply(m_contentPixels[i]) : 0u;
    }
    SDL_UpdateTexture(targets.composite, &area, m_contentPixels.data(), region.w * 4);
    // Brings back the outer target and clip first; without it the copy would land in the content
    // texture.
    m_context.applyState(outer);
    ++m_context.compositedClips;
    ++m_context.deviceDraws;
    const SDL_Rect destination{region.x - outer.originX, region.y - outer.originY, region.w, region.h};
    SDL_RenderCopy(device, targets.composite, &area, &destination);
}

bool ClipReplay::solidRectangle(size_t begin, size_t end, float alphaThreshold, PixelRect& rect) {
    if (end != begin + 1) return false;
    const FrameRecording& frame = *m_context.frame;
    const Command& command = frame.commands()[begin];
    const int threshold = stencilAlphaThreshold(alphaThreshold);
    const Vec2* corners = command.corners;
    Vec2 fromVertices[4];
    if (command.kind == Kind::Triangles) {
        const Vertex* v = frame.vertices(command);
        if (!command_shapes::plainRectangle(command, v) || v[0].color.a <= threshold) return false;
        for (int i = 0; i < 4; ++i) fromVertices[i] = v[i].position;
        corners = fromVertices;
    } else if (command.kind != Kind::Quad) {
        return false;
    }
    if (!command_shapes::axisAligned(corners[0], corners[1], corners[2], corners[3])) return false;
    // min and max allow for mirrored corners. The edges are rounded, not the width: 10.4 to 20.6
    // becomes 10 to 21, which is 11 wide.
    const int x0 = static_cast<int>(std::lround(std::min(corners[0].x, corners[1].x)));
    const int x1 = static_cast<int>(std::lround(std::max(corners[0].x, corners[1].x)));
    const int y0 = static_cast<int>(std::lround(std::min(corners[0].y, corners[3].y)));
    const int y1 = static_cast<int>(std::lround(std::max(corners[0].y, corners[3].y)));
    rect = {x0, y0, x1 - x0, y1 - y0};
    // Even the faintest texel must pass once the command's alpha is applied: 200 * 128 / 255 gives
    // 100, which fails a threshold of 127. rect is already filled in here, so it counts only when
    // the result is true.
    if (command.kind == Kind::Quad &&
        m_textures.minimumAlpha(command.texture, device_pixels::texelsOf(command.texels)) * command.color.a / 255 <=
            threshold)
        return false;
    return true;
}

size_t ClipReplay::matchingCommand(size_t begin, Kind kind) const {
    const auto& commands = m_context.frame->commands();
    int depth = 0;
    for (size_t i = begin; i < commands.size(); ++i) {
        const Kind at = commands[i].kind;
        if (at == Kind::BeginClip) ++depth;
        // begin must be the BeginClip itself, which makes the depth 1; markers of nested clips sit
        // at 2 or more and are passed over. The test comes before the decrement so that the clip's
        // own EndClip still matches.
        if (at == kind && depth == 1) return i;
        if (at == Kind::EndClip) --depth;
    }
    return commands.size();
}

ClipReplay::ClipTargets* ClipReplay::clipTargets(size_t depth, int width, int height) {
    if (m_clipTargets.size() <= depth) m_clipTargets.resize(depth + 1);
    ClipTargets& targets = m_clipTargets[depth];
    if (targets.stencil && targets.width >= width && targets.height >= height) return &targets;
    // Pooled by depth and grown to the largest region seen, so steady frames make none.
    width = std::max(width, targets.width);
    // Each side grows on its own: textures of 100x300 asked for 200x50 become 200x300, so going
    // back to the earlier size needs no rebuild.
    height = std::max(height, targets.height);
    for (SDL_Texture* texture : {targets.stencil, targets.content, targets.composite})
        if (texture) SDL_DestroyTexture(texture);
    SDL_Renderer* device = m_context.device;
    targets = ClipTargets{makeTexture(device, SDL_TEXTUREACCESS_TARGET, width, height),
                          makeTexture(device, SDL_TEXTUREACCESS_TARGET, width, height),
                          makeTexture(device, SDL_TEXTUREACCESS_STREAMING, width, height), width, height};
    if (targets.stencil && targets.content && targets.composite) return &targets;
    ENGINE_LOG("cannot make %dx%d clipping targets: %s", width, height, SDL_GetError());
    return nullptr;
}

}  // namespace engine

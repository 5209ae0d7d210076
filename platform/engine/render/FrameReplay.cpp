#include "engine/render/FrameReplay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/CommandShapes.h"
#include "engine/render/DevicePixels.h"
#include "engine/render/FrameDamage.h"

namespace engine {

FrameReplay::FrameReplay(SDL_Renderer* device, int pictureWidth, int pictureHeight, bool window)
    : m_context(device, pictureWidth, pictureHeight),
      m_window(window),
      m_textures(device),
      m_quads(m_context, m_textures),
      m_triangles(m_context, m_textures),
      m_clips(m_context, m_textures,
              [this](size_t begin, size_t end, const DrawState& state) { replay(begin, end, state); }) {}

FrameReplay::~FrameReplay() { release(); }

void FrameReplay::release() {
    if (!m_context.device) return;
    m_underlay.release();
    m_quads.release();
    m_textures.release();
    m_clips.release();
    m_context.device = nullptr;
}

void FrameReplay::forget(const Texture2D* texture) {
    m_quads.forget(texture);
    m_textures.forget(texture);
}

void FrameReplay::finishFrame() {
    ++m_context.framesDrawn;
    m_quads.finishFrame();
    SDL_RenderFlush(m_context.device);
    m_context.frame = nullptr;
}

void FrameReplay::drawWhole(const FrameRecording& frame, const Letterbox& letterbox) {
    m_context.start(frame, letterbox);
    prepareBackBuffer();
    const DrawState root;
    replay(0, frame.commands().size(), root);
    m_context.applyState(root);
    finishFrame();
}

void FrameReplay::drawWholeKeeping(const FrameRecording& frame, const Letterbox& letterbox, size_t count) {
    m_context.start(frame, letterbox);
    prepareBackBuffer();
    const DrawState root;
    replay(0, count, root);
    m_context.applyState(root);
    SDL_RenderFlush(m_context.device);
    m_underlay.capture(m_context.device, letterbox, m_context.width, m_context.height, count);
    useLetterbox();
    replay(count, frame.commands().size(), root);
    m_context.applyState(root);
    finishFrame();
}

std::vector<PixelRect> FrameReplay::drawRegions(const FrameRecording& frame, const Letterbox& letterbox,
                                                const std::vector<PixelRect>& regions) {
    m_context.start(frame, letterbox);
    std::vector<PixelRect> redrawn;
    SDL_SetRenderTarget(m_context.device, nullptr);
    useLetterbox();
    for (const PixelRect& region : regions) {
        DrawState state;
        state.clipped = true;
        state.clip = region;
        m_context.applyState(state);
        const size_t covered = lastCovering(region);
        if (m_underlay.count() > covered) {
            m_underlay.draw(m_context.device, m_context.width, m_context.height);
        } else {
            m_context.clearRegion(region, state);
        }
        replay(std::max(covered, m_underlay.count()), frame.commands().size(), state);
        redrawn.push_back(toOutput(region));
    }
    m_context.applyState(DrawState());
    finishFrame();
    return redrawn;
}

size_t FrameReplay::lastCovering(const PixelRect& region) {
    // Whatever an opaque drawing covers wholly needs no drawing under it.
    const FrameRecording& frame = *m_context.frame;
    const auto& commands = frame.commands();
    const PixelRect inner = region.grown(1);
    size_t last = 0;
    int depth = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command& command = commands[i];
        if (command.kind == Kind::BeginClip) ++depth;
        if (command.kind == Kind::EndClip) --depth;
        if (depth != 0 || command.kind == Kind::EndClip) continue;
        if (FrameDamage::boundsOf(frame, command).intersection(inner) != inner) continue;
        if (opaque(command)) last = i;
    }
    return last;
}

bool FrameReplay::opaque(const Command& command) {
    if (command.kind == Kind::Triangles) {
        const Vertex* v = m_context.frame->vertices(command);
        return command_shapes::plainRectangle(command, v) && v[0].color.a == 255;
    }
    if (command.kind != Kind::Quad || command.color.a != 255) return false;
    return m_textures.minimumAlpha(command.texture, device_pixels::texelsOf(command.texels)) == 255;
}

PixelRect FrameReplay::toOutput(const PixelRect& region) const {
    // One pixel more on each side covers how the device rounds a scaled clip rectangle.
    const Letterbox& box = m_context.letterbox;
    const float scaleX = box.scaleX(), scaleY = box.scaleY();
    const int x0 = box.x() + static_cast<int>(std::floor(static_cast<float>(region.x) * scaleX)) - 1;
    const int y0 = box.y() + static_cast<int>(std::floor(static_cast<float>(region.y) * scaleY)) - 1;
    const int x1 = box.x() + static_cast<int>(std::ceil(static_cast<float>(region.x + region.w) * scaleX)) + 1;
    const int y1 = box.y() + static_cast<int>(std::ceil(static_cast<float>(region.y + region.h) * scaleY)) + 1;
    const PixelRect picture{box.x(), box.y(), box.width(), box.height()};
    return PixelRect{x0, y0, x1 - x0, y1 - y0}.intersection(picture);
}

void FrameReplay::prepareBackBuffer() {
    SDL_Renderer* device = m_context.device;
    const Color4B& clear = m_context.frame->clearColor();
    SDL_SetRenderTarget(device, nullptr);
    SDL_RenderSetScale(device, 1.0f, 1.0f);
    SDL_RenderSetViewport(device, nullptr);
    SDL_RenderSetClipRect(device, nullptr);
    // The bars are black; the picture's own clear colour fills only the picture.
    const Color4B whole = m_window ? Color4B(0, 0, 0, 255) : clear;
    SDL_SetRenderDrawColor(device, whole.r, whole.g, whole.b, whole.a);
    SDL_RenderClear(device);
    useLetterbox();
    if (m_window && !(clear == Color4B(0, 0, 0, 255)))
        m_context.clearRegion({0, 0, m_context.width, m_context.height}, DrawState());
    SDL_SetRenderDrawColor(device, clear.r, clear.g, clear.b, clear.a);
}

void FrameReplay::useLetterbox() {
    SDL_Renderer* device = m_context.device;
    const Letterbox& box = m_context.letterbox;
    SDL_RenderSetScale(device, 1.0f, 1.0f);
    const SDL_Rect viewport{box.x(), box.y(), box.width(), box.height()};
    // The viewport is given in pixels before the scale applies, so it lands on whole pixels.
    SDL_RenderSetViewport(device, &viewport);
    SDL_RenderSetScale(device, box.scaleX(), box.scaleY());
}

void FrameReplay::replay(size_t begin, size_t end, const DrawState& state) {
    const auto& commands = m_context.frame->commands();
    for (size_t i = begin; i < end;) {
        const Command& command = commands[i];
        if (command.kind == Kind::BeginClip) {
            i = m_clips.draw(i, state);
            continue;
        }
        if (outsideClip(command, state)) {
            ++i;
            continue;
        }
        if (command.kind == Kind::Quad && i + 1 < end && m_quads.drawComposed(command, commands[i + 1], state)) {
            i += 2;
            continue;
        }
        if (command.kind == Kind::Quad) m_quads.draw(command, state);
        if (command.kind == Kind::Triangles) m_triangles.draw(command, state);
        ++i;
    }
}

bool FrameReplay::outsideClip(const Command& command, const DrawState& state) const {
    // A pixel more for what filtering spreads past a drawing's edge.
    return state.clipped &&
           FrameDamage::boundsOf(*m_context.frame, command).grown(1).intersection(state.clip).isEmpty();
}

}  // namespace engine

/*
 * Draws a recorded frame on an SDL renderer inside a letterbox, either whole, whole while
 * capturing an underlay, or again in a few regions. Each of these starts the shared context with
 * the frame and letterbox, sets up the device, runs the command list through replay and ends in
 * finishFrame. Quads, triangles and clips go to their own parts, and the clip part calls back into
 * replay for the commands a clip encloses. Beside the drawing sits the reasoning about opacity:
 * which output pixels the opaque drawings surely cover decides whether clears, earlier commands or
 * banding can be chosen. That reasoning uses the letterbox of the last frame started, so a frame
 * must have been drawn before its answers mean anything.
 */
#include "engine/render/FrameReplay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/CommandShapes.h"
#include "engine/render/DevicePixels.h"
#include "engine/render/FrameBands.h"
#include "engine/render/FrameDamage.h"

namespace engine {
// The context is built first because the other parts take references to it and to the textures.
// The clip part is handed a lambda holding this, which is how a clip's commands come back to
// replay; the object must therefore stay where it was built, as the deleted copies ensure.
FrameReplay::FrameReplay(SDL_Renderer* device, int pictureWidth, int pictureHeight, bool window)
    : m_context(device, pictureWidth, pictureHeight),
      m_window(window),
      m_clearsOnCpu(device && device_pixels::drawsOnCpu(device)),
      m_textures(device),
      m_quads(m_context, m_textures),
      m_triangles(m_context, m_textures),
      m_clips(m_context, m_textures,
              [this](size_t begin, size_t end, const DrawState& state) { replay(begin, end, state); }) {}

FrameReplay::~FrameReplay() { release(); }

// The null device doubles as the mark of being released, so calling this by hand before the
// renderer goes and again from the destructor does the work once.
void FrameReplay::release() {
    if (!m_context.device) return;
    m_underlay.release();
    m_quads.release();
    m_textures.release();
    m_clips.release();
    m_context.device = nullptr;
}

// The kept cover answer is dropped whichever texture goes, since it may rest on how opaque that
// texture was.
void FrameReplay::forget(const Texture2D* texture) {
    m_wholeCover.forget();
    m_quads.forget(texture);
    m_textures.forget(texture);
}

// The context only borrows the frame while it is drawn, so the pointer is cleared here; replay and
// outsideClip read through it and must not run afterwards. The letterbox stays, and hides and
// coversPicture go on using it.
void FrameReplay::finishFrame() {
    ++m_context.framesDrawn;
    m_quads.finishFrame();
    SDL_RenderFlush(m_context.device);
    m_context.frame = nullptr;
}

// With bands, the full command list is replayed once per band under that band's clip, and
// outsideClip skips what does not reach it. With none, one unclipped replay draws everything.
void FrameReplay::drawWhole(const FrameRecording& frame, const Letterbox& letterbox) {
    m_context.start(frame, letterbox);
    prepareBackBuffer();
    const DrawState root;
    const std::vector<PixelRect> bands = bandsOf(frame);
    if (bands.empty()) replay(0, frame.commands().size(), root);
    for (const PixelRect& band : bands) {
        DrawState state;
        state.clipped = true;
        state.clip = band;
        m_context.applyState(state);
        replay(0, frame.commands().size(), state);
    }
    m_context.applyState(root);
    finishFrame();
}

std::vector<PixelRect> FrameReplay::bandsOf(const FrameRecording& frame) {
    const Letterbox& box = m_context.letterbox;
    // Only the CPU's caches gain. Bands overlap by a row, which is drawn twice: only a frame whose
    // opaque drawings cover all of it ends the same whichever way it is drawn.
    if (!m_banded || !m_clearsOnCpu || static_cast<long>(box.width()) * box.height() < 3 * FrameBands::kBandPixels ||
        !coversPicture(frame))
        return {};
    // The tests above run from cheap to costly, so the command list is walked for things to keep
    // whole only once banding is otherwise allowed.
    FrameBands::Kept kept;
    keptWhole(frame, 0, frame.commands().size(), true, kept);
    return FrameBands::split({m_context.width, m_context.height}, {box.width(), box.height()}, box.scaleY(), kept);
}

void FrameReplay::keptWhole(const FrameRecording& frame, size_t begin, size_t end, bool outermost,
                            FrameBands::Kept& kept) {
    // What a band's clip would cut otherwise than the whole frame's: a shaped clip (its targets
    // start where the band does), a picture the device scales on the fly or turns (it rounds a
    // cut copy anew); a rectangle clip only where its edges and the band's fall between pixels.
    const auto& commands = frame.commands();
    for (size_t i = begin; i < end; ++i) {
        const Command& command = commands[i];
        if (command.kind == Kind::BeginClip) {
            // This is the index of the EndClip itself, or the size of the list when the clip is
            // never closed; in that case setting i to it ends the loop.
            const size_t close = matchingEnd(frame, i);
            const std::optional<PixelRect> rect = outermost ? m_clips.solidRectangleOf(i) : std::nullopt;
            // Only a rectangle clip with no further clip inside is looked into, so the recursive
            // call never meets a BeginClip. Any other clip is kept whole by the bounds of
            // everything in it.
            if (rect && !nestsClips(frame, i + 1, close)) {
                kept.rectangleClips.push_back(rect->intersection({0, 0, m_context.width, m_context.height}));
                keptWhole(frame, i + 1, close, false, kept);
            } else {
                kept.whole.push_back(m_context.boundsOf(i, close));
            }
            // The loop's own step then moves past the EndClip, so the clip's contents are not
            // counted a second time.
            i = close;
        } else if (command.kind == Kind::Quad && i + 1 < end && m_quads.composedReady(command, commands[i + 1])) {
            // Such a pair is drawn by replay as one picture, so the second quad is skipped along
            // with the first and neither needs keeping whole.
            ++i;
        } else if ((command.kind == Kind::Quad && m_quads.scaledOnTheFly(command)) ||
                   (command.kind == Kind::Triangles && command.texture)) {
            kept.whole.push_back(FrameDamage::boundsOf(frame, command));
        }
    }
}

// Expects begin to be at a BeginClip. For BeginClip, ClipContent, BeginClip, EndClip, EndClip the
// depth goes 1, 1, 2, 1, 0, so the last index, 4, is returned and not the inner end at 3.
size_t FrameReplay::matchingEnd(const FrameRecording& frame, size_t begin) {
    const auto& commands = frame.commands();
    int depth = 0;
    for (size_t i = begin; i < commands.size(); ++i) {
        if (commands[i].kind == Kind::BeginClip) ++depth;
        if (commands[i].kind == Kind::EndClip && --depth == 0) return i;
    }
    return commands.size();
}

bool FrameReplay::nestsClips(const FrameRecording& frame, size_t begin, size_t end) {
    const auto& commands = frame.commands();
    return std::any_of(commands.begin() + static_cast<long>(begin), commands.begin() + static_cast<long>(end),
                       [](const Command& command) { return command.kind == Kind::BeginClip; });
}

// The count must not fall inside a clip: the second replay starts exactly there and would meet the
// rest of the clip without its BeginClip. This path draws without bands.
void FrameReplay::drawWholeKeeping(const FrameRecording& frame, const Letterbox& letterbox, size_t count) {
    m_context.start(frame, letterbox);
    prepareBackBuffer();
    const DrawState root;
    replay(0, count, root);
    m_context.applyState(root);
    // SDL may batch draw calls, so the first commands are sent to the target before the capture
    // reads it back.
    SDL_RenderFlush(m_context.device);
    m_underlay.capture(m_context.device, letterbox, m_context.width, m_context.height, count);
    // The capture resets scale, viewport and clip to read in output pixels; without this the
    // remaining commands would land unscaled at the output's corner.
    useLetterbox();
    replay(count, frame.commands().size(), root);
    m_context.applyState(root);
    finishFrame();
}

// The back buffer is not cleared as for a whole frame, because everything outside the regions has
// to survive. The regions are handled one by one, each with its own clip and its own starting
// command.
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
        const size_t covered = lastCovering(frame, region);
        // The later starting point wins. With an underlay of 40 commands and a covering drawing at
        // 25, the underlay is copied and replay starts at 40; with the covering drawing at 60, the
        // underlay would be hidden anyway, so the region is cleared and replay starts at 60.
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

// Returns 0 both when nothing covers the region and when the first command does; either way the
// caller replays from the start, so the two need no telling apart. Drawings inside clips are
// passed over, since a clip may let only part of them show.
size_t FrameReplay::lastCovering(const FrameRecording& frame, const PixelRect& region) {
    // Whatever an opaque drawing covers wholly needs no drawing under it.
    const auto& commands = frame.commands();
    const PixelRect inner = region.grown(1);
    size_t last = 0;
    int depth = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const Command& command = commands[i];
        if (command.kind == Kind::BeginClip) ++depth;
        if (command.kind == Kind::EndClip) --depth;
        if (depth != 0 || command.kind == Kind::EndClip) continue;
        // The bounds are compared first so that the opacity question, which for a quad looks into
        // its texture, is asked only of drawings large enough.
        if (FrameDamage::boundsOf(frame, command).intersection(inner) != inner) continue;
        if (opaque(frame, command)) last = i;
    }
    return last;
}

bool FrameReplay::opaque(const FrameRecording& frame, const Command& command) {
    if (command.kind == Kind::Triangles) {
        const Vertex* v = frame.vertices(command);
        return command_shapes::plainRectangle(command, v) && v[0].color.a == 255;
    }
    // A faded colour rules the quad out before its texels are looked at. Otherwise the least
    // opaque texel of the part drawn decides, so a single see-through texel makes the answer no.
    if (command.kind != Kind::Quad || command.color.a != 255) return false;
    return m_textures.minimumAlpha(command.texture, device_pixels::texelsOf(command.texels)) == 255;
}

namespace {
// What is left of each of `rects` once `cover` is taken away, into `left`.
void uncovered(const std::vector<PixelRect>& rects, const PixelRect& cover, std::vector<PixelRect>& left) {
    // This empties the result before reading the input, so the two must be different vectors;
    // hides keeps a pair and swaps them.
    left.clear();
    for (const PixelRect& rect : rects) {
        const PixelRect common = rect.intersection(cover);
        if (common.isEmpty()) {
            left.push_back(rect);
            continue;
        }
        const int right = rect.x + rect.w, bottom = rect.y + rect.h;
        const int commonRight = common.x + common.w, commonBottom = common.y + common.h;
        // The strips above and below take the full width, those at the sides only the height of
        // the common part, so no two overlap. Taking {20, 30, 50, 40} from {0, 0, 100, 100} leaves
        // {0, 0, 100, 30}, {0, 70, 100, 30}, {0, 30, 20, 40} and {70, 30, 30, 40}.
        for (const PixelRect& part : {PixelRect{rect.x, rect.y, rect.w, common.y - rect.y},
                                      PixelRect{rect.x, commonBottom, rect.w, bottom - commonBottom},
                                      PixelRect{rect.x, common.y, common.x - rect.x, common.h},
                                      PixelRect{commonRight, common.y, right - commonRight, common.h}})
            if (!part.isEmpty()) left.push_back(part);
    }
}

bool meetsAny(const std::vector<PixelRect>& rects, const PixelRect& cover) {
    return std::any_of(rects.begin(), rects.end(),
                       [&cover](const PixelRect& rect) { return !rect.intersection(cover).isEmpty(); });
}

// Beyond this many pieces left uncovered, a region counts as showing.
constexpr size_t kMostUncoveredPieces = 64;
}  // namespace

// Starts with the whole region as uncovered and takes away each opaque rectangle in turn, so
// several drawings can hide it together where none does alone. It is hidden once nothing is left.
bool FrameReplay::hides(const FrameRecording& frame, size_t from, const PixelRect& region) {
    const Letterbox& box = m_context.letterbox;
    if (box.isEmpty()) return false;
    const PixelRect output = toOutput(region);
    // Moved from output pixels to pixels counted from the picture's corner, the coordinates
    // opaqueOutputRect answers in.
    std::vector<PixelRect> left{{output.x - box.x(), output.y - box.y(), output.w, output.h}}, rest;
    const auto& commands = frame.commands();
    int depth = 0;
    for (size_t i = 0; i < commands.size() && !left.empty(); ++i) {
        const Command& command = commands[i];
        if (command.kind == Kind::BeginClip) ++depth;
        if (command.kind == Kind::EndClip) --depth;

        // The walk begins at the first command even when from is later, so that the clip depth is
        // right on reaching it.
        if (i < from || depth != 0 || command.kind == Kind::EndClip) continue;
        const PixelRect cover = opaqueOutputRect(frame, command);
        if (cover.isEmpty() || !meetsAny(left, cover)) continue;
        uncovered(left, cover, rest);
        left.swap(rest);
        if (left.size() > kMostUncoveredPieces) return false;
    }
    return left.empty();
}

PixelRect FrameReplay::opaqueOutputRect(const FrameRecording& frame, const Command& command) {
    const float scaleX = m_context.letterbox.scaleX(), scaleY = m_context.letterbox.scaleY();
    // Both edges are rounded and the size taken from their difference, so drawings sharing an edge
    // share the pixel too. At scale 1.5, x from 10 to 21 gives 15 to 32, a width of 17.
    const auto snapped = [&](float x0, float y0, float x1, float y1) {
        const int left = static_cast<int>(std::lround(x0 * scaleX)), right = static_cast<int>(std::lround(x1 * scaleX));
        const int top = static_cast<int>(std::lround(y0 * scaleY)), bottom = static_cast<int>(std::lround(y1 * scaleY));
        return PixelRect{left, top, right - left, bottom - top};
    };
    if (command.kind == Kind::Triangles) {
        const Vertex* v = frame.vertices(command);
        // Asked before any vertex is read: only batches accepted as plain rectangles get further,
        // and for those three corners give the full extent.
        if (!opaque(frame, command)) return {};
        // A fill lands within a pixel of its rounded edges.
        return snapped(std::min(v[0].position.x, v[1].position.x), std::min(v[0].position.y, v[3].position.y),
                       std::max(v[0].position.x, v[1].position.x), std::max(v[0].position.y, v[3].position.y))
            .grown(-1);
    }
    const Vec2* c = command.corners;
    // Mirrored, flipped or faded pictures count only when opaque all over.
    if (command.kind != Kind::Quad || command.color.a != 255 || c[1].x < c[0].x || c[0].y < c[3].y) return {};
    const PixelRect texels = device_pixels::texelsOf(command.texels);
    const PixelRect interior = m_textures.opaqueInterior(command.texture, texels);
    if (interior.isEmpty() || texels.isEmpty()) return {};
    // In picture coordinates y grows downwards, so the top edge comes from the top-left corner,
    // c[3], and the bottom edge from the bottom-left, c[0].
    const PixelRect drawn = snapped(c[0].x, c[3].y, c[1].x, c[0].y);
    // A picture drawn at another size has its edges on exactly these pixels, so neighbouring
    // slices of one panel meet; at its own size it lands within a pixel of them.
    const bool scaled = std::lround((c[1].x - c[0].x) * scaleX) != texels.w ||
                        std::lround((c[0].y - c[3].y) * scaleY) != texels.h;
    const PixelRect whole = scaled ? drawn : drawn.grown(-1);
    if (interior == texels) return whole;
    // Within the opaque texels, less what filtering spreads from the see-through ones around.
    const float perTexelX = static_cast<float>(drawn.w) / static_cast<float>(texels.w);
    const float perTexelY = static_cast<float>(drawn.h) / static_cast<float>(texels.h);
    // One margin serves both axes, taken from the more enlarged one, and is never below 2 pixels.
    const int spread = static_cast<int>(std::ceil(std::max({perTexelX, perTexelY, 1.0f}))) + 1;
    // One axis: where the opaque texels [first, last) of the texels [from, to) land in [start, end).
    const auto span = [spread](int from, int to, int first, int last, int start, int end, float perTexel) {
        // An edge that is opaque right up to the drawn part's border needs no margin. With 100
        // texels drawn over pixels 0 to 200, opaque from 10 to 90, and a spread of 3, low is 20 +
        // 3 = 23 and high is 180 - 3 = 177.
        const int low = first == from ? start : start + static_cast<int>(std::ceil((first - from) * perTexel)) + spread;
        const int high = last == to ? end : start + static_cast<int>(std::floor((last - from) * perTexel)) - spread;
        return std::pair{low, high};
    };
    const auto [x0, x1] = span(texels.x, texels.x + texels.w, interior.x, interior.x + interior.w, drawn.x,
                               drawn.x + drawn.w, perTexelX);
    const auto [y0, y1] = span(texels.y, texels.y + texels.h, interior.y, interior.y + interior.h, drawn.y,
                               drawn.y + drawn.h, perTexelY);
    // The intersection brings back the pixel taken off a picture drawn at its own size, which span
    // leaves out where the opaque texels reach the border.
    return PixelRect{x0, y0, x1 - x0, y1 - y0}.intersection(whole);
}

PixelRect FrameReplay::toOutput(const PixelRect& region) const {
    // One pixel more on each side covers how the device rounds a scaled clip rectangle.
    const Letterbox& box = m_context.letterbox;
    // Low edges round down and high edges up, so the result never falls short of the region. With
    // the box at x 100 and scale 1.5, a region from 11 to 21 gives 100 + 16 - 1 = 115 to 100 + 32
    // + 1 = 133. The final intersection keeps the bars out.
    const float scaleX = box.scaleX(), scaleY = box.scaleY();
    const int x0 = box.x() + static_cast<int>(std::floor(static_cast<float>(region.x) * scaleX)) - 1;
    const int y0 = box.y() + static_cast<int>(std::floor(static_cast<float>(region.y) * scaleY)) - 1;
    const int x1 = box.x() + static_cast<int>(std::ceil(static_cast<float>(region.x + region.w) * scaleX)) + 1;
    const int y1 = box.y() + static_cast<int>(std::ceil(static_cast<float>(region.y + region.h) * scaleY)) + 1;
    const PixelRect picture{box.x(), box.y(), box.width(), box.height()};
    return PixelRect{x0, y0, x1 - x0, y1 - y0}.intersection(picture);
}

bool FrameReplay::coversPicture(const FrameRecording& frame) {
    const auto trianglesCover = [this, &frame](const Command& command) { return opaqueOutputRect(frame, command); };
    // The full walk through hides runs only when no kept answer applies to this frame and
    // letterbox; its result is then remembered for the next call.
    if (const std::optional<bool> known = m_wholeCover.known(frame, m_context.letterbox, trianglesCover)) return *known;
    const bool covered = hides(frame, 0, {0, 0, m_context.width, m_context.height});
    m_wholeCover.remember(covered);
    return covered;
}

void FrameReplay::prepareBackBuffer() {
    SDL_Renderer* device = m_context.device;
    const Color4B& clear = m_context.frame->clearColor();
    SDL_SetRenderTarget(device, nullptr);
    // Scale, viewport and clip left from earlier drawing are undone first, because clearBars fills
    // rectangles given in output pixels.
    SDL_RenderSetScale(device, 1.0f, 1.0f);
    SDL_RenderSetViewport(device, nullptr);
    SDL_RenderSetClipRect(device, nullptr);
    // The bars are black; the picture's own clear colour fills only the picture, and on a device
    // that clears on the CPU not even that where the frame's opaque drawings cover all of it (a
    // background): there each clear is a pass over millions of pixels. A GPU clears for nearly
    // nothing, less than asking whether the picture is covered costs.
    if (m_clearsOnCpu && coversPicture(*m_context.frame)) {
        clearBars();
    } else {
        // In a window the whole output turns black first and the picture's area then gets its own
        // colour, a second fill that is skipped when that colour is opaque black too. Without a
        // window there are no bars, so one clear in the frame's colour does.
        const Color4B whole = m_window ? Color4B(0, 0, 0, 255) : clear;
        SDL_SetRenderDrawColor(device, whole.r, whole.g, whole.b, whole.a);
        SDL_RenderClear(device);
        useLetterbox();
        if (m_window && !(clear == Color4B(0, 0, 0, 255)))
            m_context.clearRegion({0, 0, m_context.width, m_context.height}, DrawState());
    }
    // Needed on both ways here, since clearBars leaves the device without the letterbox.
    useLetterbox();
    SDL_SetRenderDrawColor(device, clear.r, clear.g, clear.b, clear.a);
}

void FrameReplay::clearBars() {
    if (!m_window) return;
    SDL_Renderer* device = m_context.device;
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(device, &outputWidth, &outputHeight);
    const Letterbox& box = m_context.letterbox;
    std::vector<PixelRect> bars;
    // The bars are what the picture leaves of the output. For an output of 1920 by 1080 and a box
    // {240, 0, 1440, 1080} these are {0, 0, 240, 1080} and {1680, 0, 240, 1080}; the empty strips
    // above and below are dropped.
    uncovered({{0, 0, outputWidth, outputHeight}}, {box.x(), box.y(), box.width(), box.height()}, bars);
    SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(device, 0, 0, 0, 255);
    for (const PixelRect& bar : bars) {
        const SDL_Rect rect{bar.x, bar.y, bar.w, bar.h};
        SDL_RenderFillRect(device, &rect);
    }
    SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_BLEND);
}

void FrameReplay::useLetterbox() {
    SDL_Renderer* device = m_context.device;
    const Letterbox& box = m_context.letterbox;
    // Dropping the scale first also makes repeated calls give the same viewport, as SDL would
    // otherwise apply the scale still in force to it.
    SDL_RenderSetScale(device, 1.0f, 1.0f);
    const SDL_Rect viewport{box.x(), box.y(), box.width(), box.height()};
    // The viewport is given in pixels before the scale applies, so it lands on whole pixels.
    SDL_RenderSetViewport(device, &viewport);
    SDL_RenderSetScale(device, box.scaleX(), box.scaleY());
}

// Runs nested as well: a clip met here is drawn by the clip part, which calls this again for its
// contents with the state it chooses.
void FrameReplay::replay(size_t begin, size_t end, const DrawState& state) {
    const auto& commands = m_context.frame->commands();
    for (size_t i = begin; i < end;) {
        const Command& command = commands[i];
        if (command.kind == Kind::BeginClip) {
            // The clip part answers with the index to go on from, so the clip's own commands are
            // not drawn again here.
            i = m_clips.draw(i, state);
            continue;
        }
        if (outsideClip(command, state)) {
            ++i;
            continue;
        }
        // The bound keeps the partner within the range being replayed. When the two cannot be
        // drawn as one, the first is drawn alone below and the second gets its own turn.
        if (command.kind == Kind::Quad && i + 1 < end && m_quads.drawComposed(command, commands[i + 1], state)) {
            i += 2;
            continue;
        }
        if (command.kind == Kind::Quad) m_quads.draw(command, state);
        if (command.kind == Kind::Triangles) m_triangles.draw(command, state);
        // ClipContent and EndClip match neither kind above and are simply stepped over.
        ++i;
    }
}

bool FrameReplay::outsideClip(const Command& command, const DrawState& state) const {
    // A pixel more for what filtering spreads past a drawing's edge.
    return state.clipped &&
           FrameDamage::boundsOf(*m_context.frame, command).grown(1).intersection(state.clip).isEmpty();
}

}  // namespace engine

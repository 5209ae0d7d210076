/*
 * Compares two recorded frames command by command and turns the differences into rectangles to
 * draw again. The commands both frames share at the start and at the end are skipped, and only the
 * middle is examined. A clip command or stencil drawing in that middle gives up on rectangles;
 * otherwise the bounds of the changed drawings are grown, cut to the picture and merged. An empty
 * list means nothing has to be drawn, while nullopt means the whole frame does.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {
using Command = FrameRecording::Command;
using Kind = FrameRecording::Kind;

// Beyond this many changed drawings, merging them one pair at a time costs more than it saves.
constexpr size_t kMostRegionsToMerge = 64;

bool isClipCommand(const Command& command) {
    return command.kind == Kind::BeginClip || command.kind == Kind::ClipContent || command.kind == Kind::EndClip;
}

// For each command, whether it draws into a clip's stencil (where a change may show anywhere).
std::vector<bool> stencilCommands(const FrameRecording& recording) {
    const auto& commands = recording.commands();
    std::vector<bool> inStencil(commands.size(), false);
    // One flag for each open clip, true until its content starts; `stencilDepth` counts the true
    // ones, so the content of a clip nested in another's stencil still counts as stencil.
    // BeginClip, Quad, ClipContent, Quad, EndClip marks only the first Quad.
    std::vector<bool> openInStencil;
    size_t stencilDepth = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        switch (commands[i].kind) {
            case Kind::BeginClip:
                openInStencil.push_back(true);
                ++stencilDepth;
                break;
            case Kind::ClipContent:
                if (!openInStencil.empty() && openInStencil.back()) {
                    openInStencil.back() = false;
                    --stencilDepth;
                }
                break;
            case Kind::EndClip:
                if (!openInStencil.empty()) {
                    if (openInStencil.back()) --stencilDepth;
                    openInStencil.pop_back();
                }
                break;
            default: inStencil[i] = stencilDepth > 0; break;
        }
    }
    return inStencil;
}

// Pixels a merged rectangle draws that neither of the two would have (negative when they overlap).
long long mergeWaste(const PixelRect& a, const PixelRect& b) { return a.united(b).area() - a.area() - b.area(); }

// Merges pairs whose union draws no more pixels than the two apart (overlapping rectangles
// are correct either way: each is cleared and drawn whole).
void mergeOverlapping(std::vector<PixelRect>& regions) {
    // The scan starts over after each merge, because the larger rectangle may now overlap one
    // already passed; it ends because each merge removes a rectangle. Two 10x10 squares 5 apart in
    // x unite to 150 pixels against 200, so they merge; 20 apart they unite to 300 and stay
    // separate.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < regions.size() && !merged; ++i)
            for (size_t j = i + 1; j < regions.size() && !merged; ++j)
                if (mergeWaste(regions[i], regions[j]) <= 0) {
                    regions[i] = regions[i].united(regions[j]);
                    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
}

// Merges the pair that wastes the fewest pixels until few enough are left.
void mergeDownTo(std::vector<PixelRect>& regions, size_t count) {
    // `count` must be at least 1, so that there are always two rectangles to pair here.
    while (regions.size() > count) {
        size_t bestI = 0, bestJ = 1;
        // Negative stands for no pair seen yet. That is unambiguous because mergeOverlapping has
        // run before each round, leaving only pairs with a waste above zero.
        long long leastWaste = -1;
        for (size_t i = 0; i < regions.size(); ++i)
            for (size_t j = i + 1; j < regions.size(); ++j) {
                const long long waste = mergeWaste(regions[i], regions[j]);
                if (leastWaste < 0 || waste < leastWaste) leastWaste = waste, bestI = i, bestJ = j;
            }
        regions[bestI] = regions[bestI].united(regions[bestJ]);
        // `bestJ` is above `bestI`, so erasing it does not move the united rectangle.
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bestJ));
        mergeOverlapping(regions);
    }
}
}  // namespace

// The comparison is exact, and textures are compared by address only. Vertices and indices are
// read through each command's own recording, since the same batch may start at a different place
// in each.
bool FrameDamage::sameDrawing(const FrameRecording& a, const Command& first, const FrameRecording& b,
                              const Command& second) {
    if (first.kind != second.kind || first.texture != second.texture) return false;
    switch (first.kind) {
        case Kind::Quad:
            return std::equal(std::begin(first.corners), std::end(first.corners), std::begin(second.corners)) &&
                   first.texels == second.texels && first.color == second.color;
        case Kind::Triangles:
            return first.vertexCount == second.vertexCount && first.indexCount == second.indexCount &&
                   std::equal(a.vertices(first), a.vertices(first) + first.vertexCount, b.vertices(second)) &&
                   std::equal(a.indices(first), a.indices(first) + first.indexCount, b.indices(second));
        case Kind::BeginClip: return first.inverted == second.inverted && first.alphaThreshold == second.alphaThreshold;
        // ClipContent and EndClip have nothing further to compare.
        default: return true;
    }
}

namespace {
// Each axis is tested by itself and the limit is excluded: with distance 0.5, a move of 0.4 in
// both x and y passes and a move of 0.5 in one does not.
bool near(const Vec2& a, const Vec2& b, float distance) {
    return std::fabs(a.x - b.x) < distance && std::fabs(a.y - b.y) < distance;
}

// Only alpha may differ, and here the limit is included: with 2 steps, 200 against 198 passes and
// 197 does not.
bool nearColor(const Color4B& a, const Color4B& b, int alphaSteps) {
    return a.r == b.r && a.g == b.g && a.b == b.b && std::abs(a.a - b.a) <= alphaSteps;
}

bool nearVertex(const Vertex& a, const Vertex& b, float distance, int alphaSteps) {
    return near(a.position, b.position, distance) && a.texCoord == b.texCoord && nearColor(a.color, b.color, alphaSteps);
}

}  // namespace

bool FrameDamage::nearlySameDrawing(const FrameRecording& a, const Command& first, const FrameRecording& b,
                                    const Command& second, float distance, int alphaSteps) {
    if (first.kind != second.kind || first.texture != second.texture) return false;
    switch (first.kind) {
        case Kind::Quad:
            for (int k = 0; k < 4; ++k)
                if (!near(first.corners[k], second.corners[k], distance)) return false;
            return first.texels == second.texels && nearColor(first.color, second.color, alphaSteps);
        case Kind::Triangles:
            // Counts are checked first, since the comparisons after them read as many elements
            // from `b` as `a` has.
            if (first.vertexCount != second.vertexCount || first.indexCount != second.indexCount ||
                !std::equal(a.indices(first), a.indices(first) + first.indexCount, b.indices(second)))
                return false;
            for (uint32_t k = 0; k < first.vertexCount; ++k)
                if (!nearVertex(a.vertices(first)[k], b.vertices(second)[k], distance, alphaSteps)) return false;
            return true;
        default: return sameDrawing(a, first, b, second);
    }
}

PixelRect FrameDamage::boundsOf(const FrameRecording& recording, const Command& command) {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Tells the first point from later ones, so the zeros above never widen the bounds.
    bool any = false;
    auto note = [&](const Vec2& p) {
        minX = any ? std::min(minX, p.x) : p.x;
        maxX = any ? std::max(maxX, p.x) : p.x;
        minY = any ? std::min(minY, p.y) : p.y;
        maxY = any ? std::max(maxY, p.y) : p.y;
        any = true;
    };
    if (command.kind == Kind::Quad)
        for (const Vec2& corner : command.corners) note(corner);
    if (command.kind == Kind::Triangles)
        for (uint32_t v = 0; v < command.vertexCount; ++v) note(recording.vertices(command)[v].position);
    if (!any) return {};
    // Rounded outwards so partly covered pixels are included: x from 1.2 to 3.5 gives a start of 1
    // and a width of 3.
    const int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    return {x0, y0, static_cast<int>(std::ceil(maxX)) - x0, static_cast<int>(std::ceil(maxY)) - y0};
}

size_t FrameDamage::unchangedPrefix(const FrameRecording& before, const FrameRecording& after) {
    const auto& a = before.commands();
    const auto& b = after.commands();
    const size_t shorter = std::min(a.size(), b.size());
    size_t prefix = 0;
    while (prefix < shorter && sameDrawing(before, a[prefix], after, b[prefix])) ++prefix;
    return prefix;
}

std::optional<std::vector<PixelRect>> FrameDamage::between(const FrameRecording& before, const FrameRecording& after,
                                                           int pictureWidth, int pictureHeight) {
    if (!(before.clearColor() == after.clearColor())) return std::nullopt;
    const auto& a = before.commands();
    const auto& b = after.commands();
    const size_t shorter = std::min(a.size(), b.size());
    // The suffix may only use what the prefix left of the shorter frame, or a command would be
    // counted twice. From [A] to [A, A] the prefix is 1 and the suffix 0, which leaves the second
    // A as the change.
    const size_t prefix = unchangedPrefix(before, after);
    size_t suffix = 0;
    while (suffix < shorter - prefix && sameDrawing(before, a[a.size() - 1 - suffix], after, b[b.size() - 1 - suffix]))
        ++suffix;
    const size_t endA = a.size() - suffix, endB = b.size() - suffix;

    // A changed clip, or a changed stencil, may change pixels anywhere inside or around it.
    const std::vector<bool> stencilA = stencilCommands(before), stencilB = stencilCommands(after);
    // The flags were worked out over the whole recordings, because a clip opened in the shared
    // prefix may still be filling its stencil where the difference begins. Both frames are
    // checked, as a clip may have been removed as well as added.
    for (size_t i = prefix; i < endA; ++i)
        if (isClipCommand(a[i]) || stencilA[i]) return std::nullopt;
    for (size_t i = prefix; i < endB; ++i)
        if (isClipCommand(b[i]) || stencilB[i]) return std::nullopt;

    std::vector<PixelRect> regions;
    if (endA - prefix == endB - prefix) {
        // The same drawings in the same order: each changed one, where it was and where it is.
        for (size_t i = prefix; i < endA; ++i)
            if (!sameDrawing(before, a[i], after, b[i]))
                regions.push_back(boundsOf(before, a[i]).united(boundsOf(after, b[i])));
    } else {
        // With different counts the commands no longer pair up by position, so every drawing in
        // both middles counts as changed: the old ones to be erased, the new ones to be drawn.
        for (size_t i = prefix; i < endA; ++i) regions.push_back(boundsOf(before, a[i]));
        for (size_t i = prefix; i < endB; ++i) regions.push_back(boundsOf(after, b[i]));
    }
    return merged(std::move(regions), pictureWidth, pictureHeight);
}

std::optional<std::vector<PixelRect>> FrameDamage::merged(std::vector<PixelRect> regions, int pictureWidth,
                                                          int pictureHeight) {
    const PixelRect picture{0, 0, pictureWidth, pictureHeight};
    std::vector<PixelRect> damage;
    PixelRect all;
    for (const PixelRect& region : regions) {
        // Grown before it is cut, so a drawing just outside the picture still counts if its margin
        // reaches in. A 10x10 region at the top left corner becomes 12x12, as the margin on two
        // sides is cut off.
        const PixelRect inside = region.grown(kMargin).intersection(picture);
        if (inside.isEmpty()) continue;
        damage.push_back(inside);
        all = all.united(inside);
    }
    // `all` encloses every rectangle kept so far, so nothing is lost by falling back to it.
    if (damage.size() > kMostRegionsToMerge) damage = {all};
    mergeOverlapping(damage);
    mergeDownTo(damage, kMostRegions);
    // Pixels where rectangles overlap are counted once for each, as each is drawn separately. In a
    // 100x100 picture a sum of 5000 is still accepted and 5001 is not.
    long long area = 0;
    for (const PixelRect& region : damage) area += region.area();
    // Past half the picture, one whole frame costs about as much and is simpler.
    if (area * 2 > picture.area()) return std::nullopt;
    return damage;
}

}  // namespace engine

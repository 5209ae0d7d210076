/*
 * Bakes two pictures, one laid over the other, into a single one at drawn size, so that the pair
 * can be drawn as one copy. find answers from m_copies and hands it make for building a new one:
 * both parts are cut or resampled, compose blends them, and the result goes into the shared atlas,
 * or into its own texture when the atlas declines. destroy tells the two apart, and dropUnused,
 * forget and release all pass through it.
 */
#include "engine/render/ComposedCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/DevicePixels.h"
#include "engine/render/Resample.h"

namespace engine {
namespace {
constexpr int kLargestSide = 1024;

// The part at its drawn size: the texels themselves when the sizes agree.
Image drawnPart(const Image& image, const ComposedCopies::Part& part) {
    const PixelRect& t = part.texels;
    // A plain copy needs equal sizes and texels wholly inside the image; anything else, a part
    // reaching past the edge included, goes to resample.
    if (t.w == part.width && t.h == part.height && t.x >= 0 && t.y >= 0 && t.x + t.w <= image.getWidth() &&
        t.y + t.h <= image.getHeight()) {
        std::vector<uint8_t> pixels(static_cast<size_t>(t.w) * t.h * 4);
        for (int y = 0; y < t.h; ++y) {
            const uint8_t* row = image.pixelAt(t.x, t.y + y);
            std::copy(row, row + static_cast<size_t>(t.w) * 4, pixels.begin() + static_cast<size_t>(y) * t.w * 4);
        }
        return Image(t.w, t.h, std::move(pixels), image.hasAlpha());
    }
    return resample(image, t, part.width, part.height);
}
}  // namespace

ComposedCopies::~ComposedCopies() { release(); }

size_t ComposedCopies::KeyHash::operator()(const Key& key) const {
    size_t hash = std::hash<const void*>()(key.under.texture) * 31 + std::hash<const void*>()(key.over.texture);
    for (const Part* part : {&key.under, &key.over})
        for (int value : {part->texels.x, part->texels.y, part->texels.w, part->texels.h, part->width, part->height})
            hash = hash * 31 + static_cast<size_t>(value);
    return (hash * 31 + static_cast<size_t>(key.offsetX)) * 31 + static_cast<size_t>(key.offsetY);
}

bool ComposedCopies::canCompose(const Key& key) {
    // Only the lower part is measured, because the result takes its size and the upper one is cut
    // to it.
    return key.under.width <= kLargestSide && key.under.height <= kLargestSide;
}

ComposedCopies::Placed ComposedCopies::find(SDL_Renderer* device, const Key& key, const Image& under, const Image& over,
                                            uint64_t frame) {
    if (!canCompose(key)) return {};
    return m_copies.find(key, frame, [&] { return make(device, key, under, over); });
}

ComposedCopies::Placed ComposedCopies::make(SDL_Renderer* device, const Key& key, const Image& under,
                                            const Image& over) {
    const Image bottom = drawnPart(under, key.under), top = drawnPart(over, key.over);
    if (bottom.isEmpty() || top.isEmpty()) return {};
    const Image composed = compose(bottom, top, key.offsetX, key.offsetY);
    if (const std::optional<PixelRect> place = m_atlas.add(device, composed)) return {m_atlas.texture(), *place, false};
    const int width = composed.getWidth(), height = composed.getHeight();
    SDL_Texture* texture = SDL_CreateTexture(device, device_pixels::kFormat, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return {};
    device_pixels::upload(texture, composed);
    // The pixels are already at drawn size, so they are copied as they are, without smoothing.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return {texture, {0, 0, width, height}, true};
}

void ComposedCopies::destroy(const Placed& placed) {
    // A place in the atlas shares its texture with other copies, so that texture must not be
    // destroyed for one of them.
    if (placed.ownTexture)
        SDL_DestroyTexture(placed.texture);
    else
        m_atlas.remove();
}

Image ComposedCopies::compose(const Image& under, const Image& over, int offsetX, int offsetY) {
    Image result = under;
    std::vector<uint8_t>& out = result.getPixels();
    for (int y = 0; y < over.getHeight(); ++y) {
        const int ty = y + offsetY;
        if (ty < 0 || ty >= under.getHeight()) continue;
        for (int x = 0; x < over.getWidth(); ++x) {
            const int tx = x + offsetX;
            if (tx < 0 || tx >= under.getWidth()) continue;
            const uint8_t* src = over.pixelAt(x, y);
            uint8_t* dst = &out[(static_cast<size_t>(ty) * under.getWidth() + tx) * 4];
            // Straight-alpha blend, divided by the combined alpha. For alpha 128 over alpha 128
            // with colours 200 over 100, alpha comes to 0.752, the channel to 167 and the stored
            // alpha to 192.
            const float a = static_cast<float>(src[3]) / 255.0f, b = static_cast<float>(dst[3]) / 255.0f;
            const float alpha = a + b * (1.0f - a);
            // Both pixels are fully transparent: skipped, as the division below would be by zero.
            if (alpha <= 0.0f) continue;
            for (int c = 0; c < 3; ++c)
                dst[c] = static_cast<uint8_t>(std::lround(
                    (static_cast<float>(src[c]) * a + static_cast<float>(dst[c]) * b * (1.0f - a)) / alpha));
            dst[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return result;
}

void ComposedCopies::dropUnused(uint64_t frame) {
    m_copies.dropUnused(frame, [this](const Placed& placed) { destroy(placed); });
}

void ComposedCopies::forget(const Texture2D* texture) {
    // Copies are keyed by address, so one left behind could match a later texture created at the
    // same address.
    m_copies.forget([texture](const Key& key) { return key.under.texture == texture || key.over.texture == texture; },
                    [this](const Placed& placed) { destroy(placed); });
}

void ComposedCopies::release() {
    // The copies go first, since destroy still calls into the atlas.
    m_copies.clear([this](const Placed& placed) { destroy(placed); });
    m_atlas.release();
}

}  // namespace engine

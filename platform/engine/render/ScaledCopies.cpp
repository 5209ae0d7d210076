/*
 * Makes and keeps pictures resampled to the size they are drawn at. find refuses sizes that are
 * empty or too large, then leaves it to the cache when to call make, which resamples on the CPU
 * and puts the result in a shared sheet or a texture of its own. Every way a copy leaves the cache
 * goes through destroy, which must tell those two apart.
 */
#include "engine/render/ScaledCopies.h"

#include <SDL.h>

#include <functional>

#include "engine/render/DevicePixels.h"
#include "engine/render/Resample.h"
#include "engine/render/Texture2D.h"

namespace engine {

ScaledCopies::~ScaledCopies() { release(); }

size_t ScaledCopies::KeyHash::operator()(const Key& key) const {
    size_t hash = std::hash<const void*>()(key.texture);
    for (int value : {key.source.x, key.source.y, key.source.w, key.source.h, key.width, key.height})
        hash = hash * 31 + static_cast<size_t>(value);
    return hash;
}

bool ScaledCopies::canCopy(const PixelRect& source, int width, int height) {
    // The limit is on area, not on sides: 4096 x 1024 is exactly kLargest and passes.
    return width > 0 && height > 0 && width * height <= kLargest && source.w * source.h <= kLargest;
}

PictureSheets::Place ScaledCopies::find(SDL_Renderer* device, Texture2D* texture, const PixelRect& source,
                                        int width, int height, uint64_t frame) {
    if (!canCopy(source, width, height)) return {};
    const Key key{texture, source, width, height};
    // A size met in one frame only (a picture growing or shrinking) is drawn as it is.
    return m_copies.find(key, frame, [&] { return make(device, texture, source, width, height); });
}

PictureSheets::Place ScaledCopies::make(SDL_Renderer* device, Texture2D* texture, const PixelRect& source,
                                        int width, int height) {
    const Image scaled = resample(texture->getImage(), source, width, height);
    if (scaled.isEmpty()) return {};
    // A texture of its own is the fallback, both when no sheets are set and when they have no
    // place for this copy.
    if (m_sheets)
        if (std::optional<PictureSheets::Place> place = m_sheets->add(device, scaled)) return *place;
    SDL_Texture* made = SDL_CreateTexture(device, device_pixels::kFormat, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!made) return {};
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    device_pixels::upload(made, scaled);
    // The copy already has its drawn size, so filtering it again could only blur it.
    SDL_SetTextureScaleMode(made, SDL_ScaleModeNearest);
    return {made, {0, 0, width, height}, nullptr};
}

void ScaledCopies::destroy(const PictureSheets::Place& copy) {
    // A copy in a sheet is handed back through the current m_sheets, so the sheets it was added to
    // must stay set, and alive, for as long as such copies are kept.
    if (copy.sheet)
        m_sheets->remove(copy);
    else
        SDL_DestroyTexture(copy.texture);
}

bool ScaledCopies::has(const Texture2D* texture, const PixelRect& source, int width, int height) const {
    return m_copies.has(Key{texture, source, width, height});
}

void ScaledCopies::dropUnused(uint64_t frame) {
    m_copies.dropUnused(frame, [this](const PictureSheets::Place& copy) { destroy(copy); });
}

void ScaledCopies::forget(const Texture2D* texture) {
    // One texture may have many copies, by source and size; all of them go together.
    m_copies.forget([texture](const Key& key) { return key.texture == texture; },
                    [this](const PictureSheets::Place& copy) { destroy(copy); });
}

void ScaledCopies::release() {
    m_copies.clear([this](const PictureSheets::Place& copy) { destroy(copy); });
}

}  // namespace engine

/*
 * Packs pictures left to right in rows inside one square texture, which the first add creates. A
 * cursor and the height of the current row say where the next picture goes. Places are not reused
 * one by one: remove only counts down, and the cursor returns to the origin when the count reaches
 * zero.
 */
#include "engine/render/TextureAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/DevicePixels.h"

namespace engine {
namespace {
// Transparent pixels between pictures keep filtering from bleeding one into the next.
constexpr int kGap = 1;
}  // namespace

TextureAtlas::~TextureAtlas() { release(); }

void TextureAtlas::release() {
    if (m_texture) SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
    m_x = m_y = m_rowHeight = 0;
    m_pictures = 0;
}

std::optional<PixelRect> TextureAtlas::add(SDL_Renderer* device, const Image& image) {
    const int width = image.getWidth(), height = image.getHeight();
    if (width <= 0 || height <= 0 || width > kSide || height > kSide) return std::nullopt;
    if (!m_texture) {
        m_texture = SDL_CreateTexture(device, device_pixels::kFormat, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        if (!m_texture) {
            ENGINE_LOG("cannot make a %dx%d atlas: %s", kSide, kSide, SDL_GetError());
            return std::nullopt;
        }
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeNearest);
        // A new texture's pixels are undefined, so zeros are uploaded to make the gaps
        // transparent.
        const std::vector<uint32_t> clear(static_cast<size_t>(kSide) * kSide, 0);
        SDL_UpdateTexture(m_texture, nullptr, clear.data(), kSide * 4);
    }
    // With m_x 1000, m_y 0 and a row 40 high, a picture 30 wide would end at 1030, past 1024, so
    // it starts a new row at y 41.
    if (m_x + width > kSide) {
        m_x = 0;
        m_y += m_rowHeight + kGap;
        m_rowHeight = 0;
    }
    if (m_y + height > kSide) return std::nullopt;
    const PixelRect place{m_x, m_y, width, height};
    const SDL_Rect area{place.x, place.y, width, height};
    if (!device_pixels::upload(m_texture, image, &area)) return std::nullopt;
    m_x += width + kGap;
    m_rowHeight = std::max(m_rowHeight, height);
    ++m_pictures;
    return place;
}

void TextureAtlas::remove() {
    // The test for zero keeps the unsigned count from wrapping round.
    if (m_pictures > 0 && --m_pictures == 0) m_x = m_y = m_rowHeight = 0;
}

}  // namespace engine

/*
 * Uploads pictures to the device on first use and remembers what scanning their alpha found. A
 * picture can be reached through a place in a shared sheet or through a texture of its own, and
 * the two are kept in separate tables. The alpha results are cached by texture and by the texels
 * asked about, so each area is scanned once. All tables are keyed by the texture's address, so
 * forget has to run when a texture goes.
 */
#include "engine/render/ReplayTextures.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/DevicePixels.h"
#include "engine/render/Texture2D.h"

namespace engine {

ReplayTextures::ReplayTextures(SDL_Renderer* device)
    : m_device(device), m_sheetsUsed(device && !device_pixels::drawsOnCpu(device)) {}

ReplayTextures::~ReplayTextures() { release(); }

void ReplayTextures::release() {
    // The device pointer doubles as the sign that there is something to free: it is cleared at the
    // end, so the destructor does nothing after an explicit release.
    if (!m_device) return;
    for (auto& [texture, deviceTexture] : m_textures) SDL_DestroyTexture(deviceTexture);
    m_textures.clear();
    m_inSheets.clear();
    m_sheets.release();
    m_device = nullptr;
}

std::optional<PictureSheets::Place> ReplayTextures::sheetPlace(Texture2D* texture) {
    if (!sheets()) return std::nullopt;
    auto it = m_inSheets.find(texture);
    if (it == m_inSheets.end()) {
        // A picture placed nowhere (too large, or no room left) is asked about again only once
        // it is forgotten.
        const bool small = texture->getPixelsWide() <= PictureSheets::kLargestSide &&
                           texture->getPixelsHigh() <= PictureSheets::kLargestSide;
        // Stays empty for a picture that is too large, and is stored all the same, so the lookup
        // above finds the refusal next time.
        std::optional<PictureSheets::Place> place;
        if (small) place = m_sheets.add(m_device, texture->getImage());
        it = m_inSheets.emplace(texture, place).first;
        if (it->second) texture->markUploaded();
    }
    return it->second;
}

// An entry left behind in any table would be taken for that of a later texture allocated at the
// same address.
void ReplayTextures::forget(const Texture2D* texture) {
    if (auto it = m_inSheets.find(texture); it != m_inSheets.end()) {
        if (it->second) m_sheets.remove(*it->second);
        m_inSheets.erase(it);
    }
    m_minimumAlphas.erase(texture);
    m_opaqueInteriors.erase(texture);
    m_visibleBounds.erase(texture);
    auto it = m_textures.find(texture);
    if (it == m_textures.end()) return;
    if (m_device) SDL_DestroyTexture(it->second);
    m_textures.erase(it);
}

SDL_Texture* ReplayTextures::deviceTexture(Texture2D* texture) {
    if (auto it = m_textures.find(texture); it != m_textures.end()) return it->second;
    const Image& image = texture->getImage();
    SDL_Texture* made = SDL_CreateTexture(m_device, device_pixels::kFormat, SDL_TEXTUREACCESS_STATIC,
                                          image.getWidth(), image.getHeight());
    // A failure is not remembered, so the next request for this texture tries again.
    if (!made) {
        ENGINE_LOG("cannot upload a %dx%d picture: %s", image.getWidth(), image.getHeight(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    device_pixels::upload(made, image);
    texture->markUploaded();
    m_textures[texture] = made;
    return made;
}

int ReplayTextures::minimumAlpha(Texture2D* texture, const PixelRect& texels) {
    if (!texture->hasAlpha()) return 255;
    auto& known = m_minimumAlphas[texture];
    if (auto it = known.find(texels); it != known.end()) return it->second;
    const Image& image = texture->getImage();
    const PixelRect area = texels.intersection({0, 0, image.getWidth(), image.getHeight()});
    // Texels wholly outside the picture count as see-through, so they are never taken for an
    // opaque area.
    int lowest = area.isEmpty() ? 0 : 255;
    // Nothing is lower than 0, so no further row is read once one is found; the row in hand is
    // finished.
    for (int y = area.y; y < area.y + area.h && lowest > 0; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) lowest = std::min<int>(lowest, image.pixelAt(x, y)[3]);
    known.emplace(texels, lowest);
    return lowest;
}

namespace {
// The largest rectangle of opaque texels within `area` (row by row, the opaque texels above
// each column as a histogram, its largest rectangle found with a stack).
PixelRect largestOpaqueRect(const Image& image, const PixelRect& area) {
    // The extra last column keeps height 0, which makes the final step of each row pop every
    // column still on the stack.
    std::vector<int> heights(static_cast<size_t>(area.w) + 1, 0);
    std::vector<int> stack;
    PixelRect best;
    for (int y = area.y; y < area.y + area.h; ++y) {
        // Each height counts the opaque texels ending at this row; one texel that is not fully
        // opaque starts its column again from 0.
        for (int i = 0; i < area.w; ++i)
            heights[i] = image.pixelAt(area.x + i, y)[3] == 255 ? heights[i] + 1 : 0;
        stack.clear();
        for (int i = 0; i <= area.w; ++i) {
            // The stack holds columns of rising height, and a column is popped once a later one is
            // no taller, which fixes how far its rectangle reaches. With heights 2, 3, 1, column 2
            // pops the 3 (1 wide, area 3), then the 2 (2 wide, area 4).
            while (!stack.empty() && heights[stack.back()] >= heights[i]) {
                const int height = heights[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                // Row y is the rectangle's bottom: at y 7 a height of 3 covers rows 5 to 7.
                const PixelRect found{area.x + left, y - height + 1, i - left, height};
                if (found.area() > best.area()) best = found;
            }
            stack.push_back(i);
        }
    }
    return best;
}
}  // namespace

template <typename Compute>
PixelRect ReplayTextures::cached(Known& known, Texture2D* texture, const PixelRect& texels, Compute&& compute) {
    // A texture without alpha needs no scan: the whole area is both visible and opaque, and is
    // returned as asked, not cut to the picture.
    if (!texture->hasAlpha()) return texels;
    auto& found = known[texture];
    if (auto it = found.find(texels); it != found.end()) return it->second;
    const Image& image = texture->getImage();
    // Only the scan is cut to the picture; the result is stored under the texels as asked, so the
    // same question finds it again.
    const PixelRect value = compute(image, texels.intersection({0, 0, image.getWidth(), image.getHeight()}));
    found.emplace(texels, value);
    return value;
}

PixelRect ReplayTextures::visibleBounds(Texture2D* texture, const PixelRect& texels) {
    return cached(m_visibleBounds, texture, texels, [](const Image& image, const PixelRect& area) {
        PixelRect bounds;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x)
                if (image.pixelAt(x, y)[3] > 0) bounds = bounds.united({x, y, 1, 1});
        return bounds;
    });
}

PixelRect ReplayTextures::opaqueInterior(Texture2D* texture, const PixelRect& texels) {
    return cached(m_opaqueInteriors, texture, texels, largestOpaqueRect);
}

}  // namespace engine

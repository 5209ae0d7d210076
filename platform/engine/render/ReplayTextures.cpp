#include "engine/render/ReplayTextures.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/DevicePixels.h"
#include "engine/render/Texture2D.h"

namespace engine {

ReplayTextures::~ReplayTextures() { release(); }

void ReplayTextures::release() {
    if (!m_device) return;
    for (auto& [texture, deviceTexture] : m_textures) SDL_DestroyTexture(deviceTexture);
    m_textures.clear();
    m_device = nullptr;
}

void ReplayTextures::forget(const Texture2D* texture) {
    m_minimumAlphas.erase(texture);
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
    if (!made) {
        ENGINE_LOG("cannot upload a %dx%d picture: %s", image.getWidth(), image.getHeight(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    device_pixels::upload(made, image);
    m_textures[texture] = made;
    return made;
}

int ReplayTextures::minimumAlpha(Texture2D* texture, const PixelRect& texels) {
    if (!texture->hasAlpha()) return 255;
    auto& known = m_minimumAlphas[texture];
    for (const auto& [rect, alpha] : known)
        if (rect == texels) return alpha;
    const Image& image = texture->getImage();
    const PixelRect area = texels.intersection({0, 0, image.getWidth(), image.getHeight()});
    int lowest = area.isEmpty() ? 0 : 255;
    for (int y = area.y; y < area.y + area.h && lowest > 0; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) lowest = std::min<int>(lowest, image.pixelAt(x, y)[3]);
    known.emplace_back(texels, lowest);
    return lowest;
}

}  // namespace engine

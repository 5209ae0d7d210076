#pragma once
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/PixelRect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

// The device's copy of each picture a replay draws, made on first use, and what is known of
// the pictures' alpha.
class ReplayTextures {
public:
    explicit ReplayTextures(SDL_Renderer* device) : m_device(device) {}
    ~ReplayTextures();
    ReplayTextures(const ReplayTextures&) = delete;
    ReplayTextures& operator=(const ReplayTextures&) = delete;

    // The device's copy of `texture`; none when the device cannot make it.
    SDL_Texture* deviceTexture(Texture2D* texture);
    // Smallest alpha over a texture's texels (cached), for telling opaque drawings and solid stencils.
    int minimumAlpha(Texture2D* texture, const PixelRect& texels);
    // The smallest rectangle holding every texel with any alpha within `texels` (cached); empty
    // when all are see-through.
    PixelRect visibleBounds(Texture2D* texture, const PixelRect& texels);
    // The largest rectangle of a texture's texels (cached) whose texels are all opaque: a panel
    // without its rounded corners and shadow; empty when there is none.
    PixelRect opaqueInterior(Texture2D* texture, const PixelRect& texels);

    void forget(const Texture2D* texture);
    // Frees every device texture (before the device goes).
    void release();

private:
    SDL_Renderer* m_device = nullptr;
    std::unordered_map<const Texture2D*, SDL_Texture*> m_textures;
    std::unordered_map<const Texture2D*, std::vector<std::pair<PixelRect, int>>> m_minimumAlphas;
    std::unordered_map<const Texture2D*, std::vector<std::pair<PixelRect, PixelRect>>> m_opaqueInteriors;
    std::unordered_map<const Texture2D*, std::vector<std::pair<PixelRect, PixelRect>>> m_visibleBounds;
};

}  // namespace engine

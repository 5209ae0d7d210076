#pragma once
#include <cstddef>
#include <optional>
#include <unordered_map>

#include "engine/render/PictureSheets.h"
#include "engine/render/PixelRect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

// The device's copy of each picture a replay draws, made on first use, and what is known of
// the pictures' alpha.
class ReplayTextures {
public:
    explicit ReplayTextures(SDL_Renderer* device);
    ~ReplayTextures();
    ReplayTextures(const ReplayTextures&) = delete;
    ReplayTextures& operator=(const ReplayTextures&) = delete;

    // The device's copy of `texture`; none when the device cannot make it.
    SDL_Texture* deviceTexture(Texture2D* texture);
    // Where a small picture lies in a sheet shared with others, for a copy at its own size (so
    // copies of different pictures in a row are one draw); none on a device that draws on the
    // CPU, where that gains nothing, and for a picture that keeps a texture of its own.
    std::optional<PictureSheets::Place> sheetPlace(Texture2D* texture);
    // The sheets, on a device that draws on a GPU; none on one that draws on the CPU.
    PictureSheets* sheets() { return m_sheetsUsed && m_device ? &m_sheets : nullptr; }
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
    struct TexelsHash {
        size_t operator()(const PixelRect& r) const {
            size_t seed = static_cast<size_t>(r.x);
            for (const int part : {r.y, r.w, r.h}) seed = seed * 1000003u ^ static_cast<size_t>(part);
            return seed;
        }
    };
    // What is known of one texture, by the texels asked about (an atlas is asked about many).
    template <typename Value>
    using PerTexels = std::unordered_map<PixelRect, Value, TexelsHash>;
    // Rectangles found within a texture's texels, by the texels asked about.
    using Known = std::unordered_map<const Texture2D*, PerTexels<PixelRect>>;
    // What `compute` finds in the texels (the picture's pixels and the texels within them), once.
    template <typename Compute>
    static PixelRect cached(Known& known, Texture2D* texture, const PixelRect& texels, Compute&& compute);

    SDL_Renderer* m_device = nullptr;
    std::unordered_map<const Texture2D*, SDL_Texture*> m_textures;
    bool m_sheetsUsed = false;
    PictureSheets m_sheets;
    // Each picture asked about, and its place in a sheet if it has one.
    std::unordered_map<const Texture2D*, std::optional<PictureSheets::Place>> m_inSheets;
    std::unordered_map<const Texture2D*, PerTexels<int>> m_minimumAlphas;
    Known m_opaqueInteriors;
    Known m_visibleBounds;
};

}  // namespace engine

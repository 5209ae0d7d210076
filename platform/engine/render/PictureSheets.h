#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"
#include "engine/render/TextureAtlas.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Small pictures shared in a few device textures (sheets), so copies of different pictures in a
// row are one draw for a GPU. Every sheet is sampled nearest: it is for copies drawn at their own
// size only. A full sheet is followed by another, up to a few; a sheet all of whose pictures are
// gone is freed, unless it is the one pictures go into now.
class PictureSheets {
public:
    // Pictures wider or higher than this keep textures of their own.
    static constexpr int kLargestSide = 512;
    static constexpr size_t kMostSheets = 4;

    // Where one picture lies.
    struct Place {
        SDL_Texture* texture = nullptr;
        PixelRect rect;  // the whole picture, in the sheet's texels
        const TextureAtlas* sheet = nullptr;  // none: a texture of its own
        explicit operator bool() const { return texture != nullptr; }
    };

    PictureSheets() = default;
    PictureSheets(const PictureSheets&) = delete;
    PictureSheets& operator=(const PictureSheets&) = delete;

    // Places `image` in a sheet; none when it is too large or every sheet is full.
    std::optional<Place> add(SDL_Renderer* device, const Image& image);
    // A picture placed by `add` is no longer needed.
    void remove(const Place& place);
    size_t sheetCount() const { return m_sheets.size(); }
    // Frees every sheet (before the device goes).
    void release() { m_sheets.clear(); }

private:
    std::optional<Place> addToLast(SDL_Renderer* device, const Image& image);

    std::vector<std::unique_ptr<TextureAtlas>> m_sheets;
};

}  // namespace engine

#pragma once
#include <cstddef>
#include <optional>

#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Small pictures packed in rows into one device texture, so copies of different pictures in a
// row use the same texture (OpenGL then needs no texture switch between them, which on a CPU
// rasteriser costs more than the copy). Space is taken back only once every picture is gone.
class TextureAtlas {
public:
    static constexpr int kSide = 1024;

    TextureAtlas() = default;
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Where `image` now lies in the atlas, or none when it has no room left.
    std::optional<PixelRect> add(SDL_Renderer* device, const Image& image);
    // One picture placed by `add` is no longer needed.
    void remove();
    SDL_Texture* texture() const { return m_texture; }
    // Whether no picture placed by `add` is still needed.
    bool isEmpty() const { return m_pictures == 0; }
    // Frees the device texture (before the device goes).
    void release();

private:
    SDL_Texture* m_texture = nullptr;
    int m_x = 0, m_y = 0, m_rowHeight = 0;  // where the next picture goes, and the row's height
    size_t m_pictures = 0;
};

}  // namespace engine

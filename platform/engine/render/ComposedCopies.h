#pragma once
#include <cstdint>

#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"
#include "engine/render/SteadyCache.h"
#include "engine/render/TextureAtlas.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

// A picture drawn whole over another that holds it (a piece's picture on its tile), composed
// once for each pair of pictures, sizes and offset, so the two are one copy; the copies share
// one atlas texture while it has room.
// Made for a pair asked for in two frames drawn in a row, dropped when unused for a while.
class ComposedCopies {
public:
    // One of the two: texels of a texture, drawn at `width` x `height` output pixels.
    struct Part {
        const Texture2D* texture = nullptr;
        PixelRect texels;
        int width = 0, height = 0;
        bool operator==(const Part&) const = default;
    };
    struct Key {
        Part under, over;
        int offsetX = 0, offsetY = 0;  // where `over` starts inside `under`, output pixels
        bool operator==(const Key&) const = default;
    };
    // A composed copy: where it lies, in the shared atlas or in a texture of its own.
    struct Placed {
        SDL_Texture* texture = nullptr;
        PixelRect rect;
        bool ownTexture = false;
        explicit operator bool() const { return texture != nullptr; }
    };

    ComposedCopies() = default;
    ~ComposedCopies();
    ComposedCopies(const ComposedCopies&) = delete;
    ComposedCopies& operator=(const ComposedCopies&) = delete;

    // Whether a copy can be composed for `key` at all (pairs too large for one are drawn apart).
    static bool canCompose(const Key& key);
    // The composed copy for `key` in the frame numbered `frame`, or none (yet).
    Placed find(SDL_Renderer* device, const Key& key, const Image& under, const Image& over, uint64_t frame);
    // Whether the copy for `key` is kept now.
    bool has(const Key& key) const { return m_copies.has(key); }
    void dropUnused(uint64_t frame);
    void forget(const Texture2D* texture);
    void release();

    // `over` laid over `under` at the offset, both already at their drawn sizes (straight alpha).
    static Image compose(const Image& under, const Image& over, int offsetX, int offsetY);

private:
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    Placed make(SDL_Renderer* device, const Key& key, const Image& under, const Image& over);
    void destroy(const Placed& placed);

    TextureAtlas m_atlas;
    SteadyCache<Key, Placed, KeyHash> m_copies;
};

}  // namespace engine

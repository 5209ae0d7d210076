#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

// A picture drawn whole over another that holds it (a piece's picture on its tile), composed
// once into one texture for each pair of pictures, sizes and offset, so the two are one copy.
// Made for a pair asked for in two frames drawn in a row (not for one passing through a size),
// dropped when unused for a while.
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
    struct Composed {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };

    ComposedCopies() = default;
    ~ComposedCopies();
    ComposedCopies(const ComposedCopies&) = delete;
    ComposedCopies& operator=(const ComposedCopies&) = delete;

    // The composed copy for `key` in the frame numbered `frame`, or none (yet).
    Composed find(SDL_Renderer* device, const Key& key, const Image& under, const Image& over, uint64_t frame);
    void dropUnused(uint64_t frame);
    void forget(const Texture2D* texture);
    void release();

    // `over` laid over `under` at the offset, both already at their drawn sizes (straight alpha).
    static Image compose(const Image& under, const Image& over, int offsetX, int offsetY);

private:
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        Composed composed;
        uint64_t lastUsed = 0;
    };
    Composed make(SDL_Renderer* device, const Key& key, const Image& under, const Image& over);

    std::unordered_map<Key, Entry, KeyHash> m_copies;
    std::unordered_map<Key, uint64_t, KeyHash> m_seen;  // the frame each pair was last asked for
};

}  // namespace engine

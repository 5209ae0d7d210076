#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/render/PictureSheets.h"
#include "engine/render/PixelRect.h"
#include "engine/render/SteadyCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

// A texture's texels resampled once to the size they are drawn at, so the copy is a plain
// unfiltered one; made for sizes that stay two frames drawn, dropped when unused.
class ScaledCopies {
public:
    // The largest copy made, in pixels, and the largest source resampled.
    static constexpr int kLargest = 2048 * 2048;

    ScaledCopies() = default;
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // Whether a resampled copy can be made of `source` at `width` x `height` at all.
    static bool canCopy(const PixelRect& source, int width, int height);
    // Copies go into these shared sheets while they have room (null: each into a texture of its own).
    void useSheets(PictureSheets* sheets) { m_sheets = sheets; }
    // `source` texels of `texture` at `width` x `height` in the frame numbered `frame`, or none (yet).
    PictureSheets::Place find(SDL_Renderer* device, Texture2D* texture, const PixelRect& source, int width,
                              int height, uint64_t frame);
    // Whether a copy of `source` texels at `width` x `height` is kept now.
    bool has(const Texture2D* texture, const PixelRect& source, int width, int height) const;
    void dropUnused(uint64_t frame);
    void forget(const Texture2D* texture);
    // Frees every texture (before the device goes).
    void release();

private:
    struct Key {
        const Texture2D* texture = nullptr;
        PixelRect source;
        int width = 0, height = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    PictureSheets::Place make(SDL_Renderer* device, Texture2D* texture, const PixelRect& source, int width,
                              int height);
    void destroy(const PictureSheets::Place& copy);

    PictureSheets* m_sheets = nullptr;
    SteadyCache<Key, PictureSheets::Place, KeyHash> m_copies;
};

}  // namespace engine

/*
 * Cuts a part out of a picture and stretches it to a new size with SDL's software scaler, using
 * one surface over the source pixels and one for the result.
 */
#include "engine/render/Resample.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

Image resample(const Image& image, const PixelRect& part, int width, int height) {
    // A part that sticks out is cut to the picture, and what is left still fills the whole target
    // size.
    const PixelRect area = part.intersection({0, 0, image.getWidth(), image.getHeight()});
    if (area.isEmpty() || width <= 0 || height <= 0) return {};
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.getPixels().data()), image.getWidth(),
                                           image.getHeight(), 32, image.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    Image result;
    const SDL_Rect source{area.x, area.y, area.w, area.h};
    if (from && to && SDL_SoftStretchLinear(from, &source, to, nullptr) == 0) {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            // Rows are copied one by one because the surface's pitch may exceed width * 4.
            const auto* row = static_cast<const uint8_t*>(to->pixels) + static_cast<size_t>(y) * to->pitch;
            std::copy(row, row + static_cast<size_t>(width) * 4, pixels.begin() + static_cast<size_t>(y) * width * 4);
        }
        result = Image(width, height, std::move(pixels), image.hasAlpha());
    }
    SDL_FreeSurface(to);
    SDL_FreeSurface(from);
    return result;
}

}  // namespace engine

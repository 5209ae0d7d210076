/*
 * Converts the engine's images and rectangles into what SDL takes: device format pixels, whole
 * texels, and output rectangles shifted to survive rounding down.
 */
#include "engine/render/DevicePixels.h"

#include <cmath>
#include <vector>

namespace engine::device_pixels {

// The converted rows are packed with no padding, so the pitch is width * 4; `area`, when given,
// must have the image's size.
bool upload(SDL_Texture* texture, const Image& image, const SDL_Rect* area) {
    const int width = image.getWidth(), height = image.getHeight();
    std::vector<uint32_t> converted(static_cast<size_t>(width) * height);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, image.getPixels().data(), width * 4, kFormat,
                      converted.data(), width * 4);
    return SDL_UpdateTexture(texture, area, converted.data(), width * 4) == 0;
}

bool drawsOnCpu(SDL_Renderer* device) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(device, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

PixelRect texelsOf(const Rect& texels) {
    return {roundedToInt(texels.getMinX()), roundedToInt(texels.getMinY()), roundedToInt(texels.size.width),
            roundedToInt(texels.size.height)};
}

SDL_FRect nudged(const SDL_FRect& rect, float scaleX, float scaleY) {
    const float dx = kNudge / scaleX, dy = kNudge / scaleY;
    // The size grows as well, so the far edge moves by two nudges: at scale 2, 0.005 + 0.005
    // units.
    return {rect.x + dx, rect.y + dy, rect.w + dx, rect.h + dy};
}

}  // namespace engine::device_pixels

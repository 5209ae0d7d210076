#pragma once
#include <SDL.h>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"
#include "engine/render/PixelRounding.h"

// Pixel work shared by the SDL backend's pieces (not for use outside engine/render).
namespace engine::device_pixels {

// The device's pixel format for every texture the backend makes.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Writes an RGBA image into a texture of the device format, whole or at `area`.
bool upload(SDL_Texture* texture, const Image& image, const SDL_Rect* area = nullptr);

// Whether the device draws with the CPU (SDL's software renderer): every clear and copy is then
// a pass over its pixels, and copies gain nothing from sharing a texture.
bool drawsOnCpu(SDL_Renderer* device);

// A texels rectangle on whole texels.
PixelRect texelsOf(const Rect& texels);

// The software renderer scales a rectangle's corner and size and cuts both to whole pixels, so
// an edge meant to fall on a pixel boundary can land one pixel short (the picture's last row
// left out). A hundredth of an output pixel more puts it on the pixel it names; elsewhere the
// shift is not seen.
constexpr float kNudge = 0.01f;
SDL_FRect nudged(const SDL_FRect& rect, float scaleX, float scaleY);

}  // namespace engine::device_pixels

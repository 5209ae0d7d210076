#pragma once
#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"

namespace engine {

// A part of a picture at another size, filtered linearly; empty when the part lies outside the
// picture or the size is empty.
Image resample(const Image& image, const PixelRect& part, int width, int height);

}  // namespace engine

#pragma once
#include "engine/base/Geometry.h"

namespace engine {

// The size in pixels of the picture the game draws: the view's frame, what the renderer draws
// and what a window shows letter-boxed. A touch in picture pixels is a touch in frame pixels.
struct PictureSize {
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    Size toSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    bool operator==(const PictureSize&) const = default;
};

}  // namespace engine

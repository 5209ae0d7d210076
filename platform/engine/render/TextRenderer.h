#pragma once
#include <string>

#include "engine/render/Image.h"
#include "engine/render/TextStyle.h"

namespace engine {

// Turns text into a picture with SDL_ttf (lines split at '\n', wrapped to the box width).
class TextRenderer {
public:
    // An empty image for an empty text or a font that cannot be opened.
    static Image render(const std::string& text, const TextStyle& style);
};

}  // namespace engine

#pragma once
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// How a text is turned into a picture.
struct TextStyle {
    std::string font;  // a font file, or a family name such as "Arial"
    float fontSize = 24.0f;
    Color4B textColor = Color4B::WHITE;
    Color4B outlineColor = Color4B::BLACK;
    int outlineWidth = 0;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    // A box to lay the text out in: lines wrap at its width, the text is aligned in its
    // height; zero for "as big as the text".
    Size dimensions;
};

}  // namespace engine

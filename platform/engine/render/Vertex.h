#pragma once
#include "engine/base/Geometry.h"

namespace engine {

// One corner of a triangle: output pixels, colour, texture coordinate (0..1, origin top left).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
    bool operator==(const Vertex&) const = default;
};

}  // namespace engine

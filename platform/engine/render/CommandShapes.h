#pragma once
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/render/FrameRecording.h"
#include "engine/render/Vertex.h"

// What the SDL backend's pieces tell from a recorded command's geometry alone.
namespace engine::command_shapes {

// Corners (bottom-left, bottom-right, top-right, top-left) of a rectangle along the axes.
bool axisAligned(const Vec2& bottomLeft, const Vec2& bottomRight, const Vec2& topRight, const Vec2& topLeft);

// Untextured, one colour, two triangles over an axis-aligned rectangle: drawn as a plain fill.
bool plainRectangle(const FrameRecording::Command& command, const Vertex* vertices);

// A picture turned as a whole (and maybe scaled, or mirrored): what a copy turned about its
// centre needs to draw the same.
struct TurnedPicture {
    Vec2 centre;                  // where the picture's centre lands
    float width = 0, height = 0;  // its size along its own edges
    double degrees = 0;           // clockwise on screen
    bool mirrored = false;        // left and right swapped before it is turned
    Rect texCoords;               // the part of the texture shown, in texture coordinates (0 .. 1)
    Color4B color;
};

// Textured, one colour, two triangles over a rectangle (turned any way) whose texture
// coordinates are a rectangle along the texture's axes.
std::optional<TurnedPicture> turnedPicture(const FrameRecording::Command& command, const Vertex* vertices,
                                           const int* indices);

}  // namespace engine::command_shapes

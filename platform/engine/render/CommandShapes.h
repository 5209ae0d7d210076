#pragma once
#include "engine/base/Geometry.h"
#include "engine/render/FrameRecording.h"
#include "engine/render/Vertex.h"

// What the SDL backend's pieces tell from a recorded command's geometry alone.
namespace engine::command_shapes {

// Corners (bottom-left, bottom-right, top-right, top-left) of a rectangle along the axes.
bool axisAligned(const Vec2& bottomLeft, const Vec2& bottomRight, const Vec2& topRight, const Vec2& topLeft);

// Untextured, one colour, two triangles over an axis-aligned rectangle: drawn as a plain fill.
bool plainRectangle(const FrameRecording::Command& command, const Vertex* vertices);

}  // namespace engine::command_shapes

#include "engine/render/CommandShapes.h"

#include <cmath>

namespace engine::command_shapes {
namespace {
constexpr float kAxisTolerance = 0.01f;

bool nearlyEqual(float a, float b) { return std::fabs(a - b) < kAxisTolerance; }
}  // namespace

bool axisAligned(const Vec2& bottomLeft, const Vec2& bottomRight, const Vec2& topRight, const Vec2& topLeft) {
    return nearlyEqual(bottomLeft.y, bottomRight.y) && nearlyEqual(topLeft.y, topRight.y) &&
           nearlyEqual(bottomLeft.x, topLeft.x) && nearlyEqual(bottomRight.x, topRight.x);
}

bool plainRectangle(const FrameRecording::Command& command, const Vertex* v) {
    return !command.texture && command.vertexCount == 4 && command.indexCount == 6 && v[0].color == v[1].color &&
           v[0].color == v[2].color && v[0].color == v[3].color &&
           axisAligned(v[0].position, v[1].position, v[2].position, v[3].position);
}

}  // namespace engine::command_shapes

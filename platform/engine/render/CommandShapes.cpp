#include "engine/render/CommandShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::command_shapes {
namespace {
constexpr float kAxisTolerance = 0.01f;
// Texture coordinates that differ by less than this are the same edge of the texture.
constexpr float kTexCoordTolerance = 1e-5f;
// The cosine of the angle between a turned picture's edges may be this far from a right angle's.
constexpr float kSquareTolerance = 1e-3f;

bool nearlyEqual(float a, float b) { return std::fabs(a - b) < kAxisTolerance; }
bool sameTexCoord(float a, float b) { return std::fabs(a - b) < kTexCoordTolerance; }

// The four corners in order round the rectangle (the diagonal the two triangles share first
// and third), or none when the triangles are not two halves of one quadrilateral.
std::optional<std::array<int, 4>> cornersInOrder(const int* indices) {
    for (int k = 0; k < 6; ++k)
        if (indices[k] < 0 || indices[k] > 3) return std::nullopt;
    const int* first = indices;
    const int* second = indices + 3;
    if (first[0] == first[1] || first[1] == first[2] || first[0] == first[2]) return std::nullopt;
    if (second[0] == second[1] || second[1] == second[2] || second[0] == second[2]) return std::nullopt;
    std::array<int, 4> shared{}, onlyFirst{}, onlySecond{};
    int sharedCount = 0, firstCount = 0, secondCount = 0;
    for (int k = 0; k < 3; ++k) {
        if (std::find(second, second + 3, first[k]) != second + 3)
            shared[sharedCount++] = first[k];
        else
            onlyFirst[firstCount++] = first[k];
        if (std::find(first, first + 3, second[k]) == first + 3) onlySecond[secondCount++] = second[k];
    }
    if (sharedCount != 2 || firstCount != 1 || secondCount != 1) return std::nullopt;
    return std::array<int, 4>{shared[0], onlyFirst[0], shared[1], onlySecond[0]};
}

float length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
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

std::optional<TurnedPicture> turnedPicture(const FrameRecording::Command& command, const Vertex* v,
                                           const int* indices) {
    if (!command.texture || command.vertexCount != 4 || command.indexCount != 6) return std::nullopt;
    for (int k = 1; k < 4; ++k)
        if (!(v[k].color == v[0].color)) return std::nullopt;
    const auto corners = cornersInOrder(indices);
    if (!corners) return std::nullopt;
    const Vertex& a = v[(*corners)[0]];
    const Vertex& b = v[(*corners)[1]];
    const Vertex& c = v[(*corners)[2]];
    const Vertex& d = v[(*corners)[3]];
    // A parallelogram on screen...
    if (!nearlyEqual(a.position.x + c.position.x, b.position.x + d.position.x) ||
        !nearlyEqual(a.position.y + c.position.y, b.position.y + d.position.y))
        return std::nullopt;
    // ...over a rectangle of the texture, its corners opposite as on screen.
    const float u0 = std::min(a.texCoord.x, c.texCoord.x), u1 = std::max(a.texCoord.x, c.texCoord.x);
    const float v0 = std::min(a.texCoord.y, c.texCoord.y), v1 = std::max(a.texCoord.y, c.texCoord.y);
    if (sameTexCoord(u0, u1) || sameTexCoord(v0, v1)) return std::nullopt;
    const auto at = [&](float u, float t) -> const Vertex* {
        for (const Vertex* corner : {&a, &b, &c, &d})
            if (sameTexCoord(corner->texCoord.x, u) && sameTexCoord(corner->texCoord.y, t)) return corner;
        return nullptr;
    };
    const Vertex *topLeft = at(u0, v0), *topRight = at(u1, v0), *bottomLeft = at(u0, v1), *bottomRight = at(u1, v1);
    if (!topLeft || !topRight || !bottomLeft || !bottomRight) return std::nullopt;
    const Vec2 across{topRight->position.x - topLeft->position.x, topRight->position.y - topLeft->position.y};
    const Vec2 down{bottomLeft->position.x - topLeft->position.x, bottomLeft->position.y - topLeft->position.y};
    const float width = length(across), height = length(down);
    if (width <= 0 || height <= 0) return std::nullopt;
    // Edges at right angles: turned and scaled, not sheared.
    if (std::fabs(across.x * down.x + across.y * down.y) > kSquareTolerance * width * height) return std::nullopt;
    TurnedPicture turned;
    turned.centre = {(a.position.x + c.position.x) / 2, (a.position.y + c.position.y) / 2};
    turned.width = width;
    turned.height = height;
    // Down the picture is a quarter turn clockwise from across it, unless it is mirrored.
    turned.mirrored = across.x * down.y - across.y * down.x < 0;
    const Vec2 right = turned.mirrored ? Vec2{-across.x, -across.y} : across;
    turned.degrees = std::atan2(right.y, right.x) * 180.0 / std::numbers::pi;
    turned.texCoords = Rect(u0, v0, u1 - u0, v1 - v0);
    turned.color = v[0].color;
    return turned;
}

}  // namespace engine::command_shapes

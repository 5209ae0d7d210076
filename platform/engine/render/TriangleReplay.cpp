#include "engine/render/TriangleReplay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

#include "engine/render/DevicePixels.h"
#include "engine/render/ReplayTextures.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
using Command = FrameRecording::Command;

bool softwareRenderer(SDL_Renderer* device) {
    SDL_RendererInfo info{};
    return device && SDL_GetRendererInfo(device, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

// A quarter turn stays with the triangles, which SDL itself draws as a turned copy of its own
// there, unlike its turned copies at a quarter turn.
bool quarterTurn(double degrees) {
    const double offHalfTurn = std::fmod(std::fabs(degrees), 180.0);
    return std::fabs(offHalfTurn - 90.0) < 0.01;
}
}  // namespace

TriangleReplay::TriangleReplay(ReplayContext& context, ReplayTextures& textures)
    : m_context(context), m_textures(textures), m_turnedAsCopies(softwareRenderer(context.device)) {}

void TriangleReplay::draw(const Command& command, const DrawState& state) {
    SDL_Renderer* device = m_context.device;
    const Letterbox& letterbox = m_context.letterbox;
    const Vertex* v = m_context.frame->vertices(command);
    const float ox = static_cast<float>(state.originX), oy = static_cast<float>(state.originY);
    if (command_shapes::plainRectangle(command, v)) {
        ++m_context.deviceDraws;
        const SDL_FRect rect = device_pixels::nudged(
            {std::min(v[0].position.x, v[1].position.x) - ox, std::min(v[0].position.y, v[3].position.y) - oy,
             std::fabs(v[1].position.x - v[0].position.x), std::fabs(v[0].position.y - v[3].position.y)},
            letterbox.scaleX(), letterbox.scaleY());
        SDL_SetRenderDrawColor(device, v[0].color.r, v[0].color.g, v[0].color.b, v[0].color.a);
        // An opaque fill replaces what is under it, which costs far less than blending.
        if (v[0].color.a == 255) SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(device, &rect);
        if (v[0].color.a == 255) SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_BLEND);
        return;
    }
    // SDL places a turned copy off by the viewport's offset times the scale, so only a picture
    // drawn straight into an output without bars above or left of it is copied turned.
    const bool turnedCopyLands = m_turnedAsCopies && !state.target && letterbox.x() == 0 && letterbox.y() == 0;
    if (turnedCopyLands)
        if (const auto turned = command_shapes::turnedPicture(command, v, m_context.frame->indices(command));
            turned && !quarterTurn(turned->degrees)) {
            // The device turns the whole picture whatever the clip lets through: a clip that only
            // meets its see-through margin (a star twinkling by a card's icon) draws nothing of it.
            if (state.clipped && onlySeeThroughIn(command, *turned, state.clip)) return;
            ++m_context.deviceDraws;
            drawTurned(command, *turned, state);
            return;
        }
    ++m_context.deviceDraws;
    SDL_Texture* texture = nullptr;
    if (command.texture) {
        texture = m_textures.deviceTexture(command.texture);
        if (!texture) return;
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    m_geometry.resize(command.vertexCount);
    for (uint32_t i = 0; i < command.vertexCount; ++i)
        m_geometry[i] = {{v[i].position.x - ox, v[i].position.y - oy},
                         {v[i].color.r, v[i].color.g, v[i].color.b, v[i].color.a},
                         {v[i].texCoord.x, v[i].texCoord.y}};
    SDL_RenderGeometry(device, texture, m_geometry.data(), static_cast<int>(command.vertexCount),
                       m_context.frame->indices(command), static_cast<int>(command.indexCount));
}

bool TriangleReplay::onlySeeThroughIn(const Command& command, const command_shapes::TurnedPicture& turned,
                                      const PixelRect& clip) {
    // The texels with any alpha, as a part of the picture's texels (0 .. 1 across and down).
    const float textureWidth = static_cast<float>(command.texture->getPixelsWide());
    const float textureHeight = static_cast<float>(command.texture->getPixelsHigh());
    const Rect& part = turned.texCoords;
    const PixelRect texels{static_cast<int>(std::floor(part.getMinX() * textureWidth)),
                           static_cast<int>(std::floor(part.getMinY() * textureHeight)),
                           static_cast<int>(std::ceil(part.getMaxX() * textureWidth)) -
                               static_cast<int>(std::floor(part.getMinX() * textureWidth)),
                           static_cast<int>(std::ceil(part.getMaxY() * textureHeight)) -
                               static_cast<int>(std::floor(part.getMinY() * textureHeight))};
    const PixelRect visible = m_textures.visibleBounds(command.texture, texels);
    if (visible.isEmpty()) return true;
    const auto across = [&](int texel) { return (static_cast<float>(texel - texels.x) / texels.w - 0.5f) * turned.width; };
    const auto down = [&](int texel) { return (static_cast<float>(texel - texels.y) / texels.h - 0.5f) * turned.height; };
    float left = across(visible.x), right = across(visible.x + visible.w);
    if (turned.mirrored) {
        const float mirroredLeft = -right;
        right = -left;
        left = mirroredLeft;
    }
    const float top = down(visible.y), bottom = down(visible.y + visible.h);
    // The clip in the picture's own frame (turned back about its centre), a pixel or two larger
    // for how the device rounds: apart from the visible rectangle along either frame's axes, they
    // cannot meet.
    constexpr float kSlack = 2;
    const double radians = turned.degrees * std::numbers::pi / 180;
    const float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    float minAcross = 1e9f, maxAcross = -1e9f, minDown = 1e9f, maxDown = -1e9f;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    const float x0 = static_cast<float>(clip.x) - kSlack, x1 = static_cast<float>(clip.x + clip.w) + kSlack;
    const float y0 = static_cast<float>(clip.y) - kSlack, y1 = static_cast<float>(clip.y + clip.h) + kSlack;
    for (const auto& [x, y] : {std::pair{x0, y0}, std::pair{x1, y0}, std::pair{x0, y1}, std::pair{x1, y1}}) {
        const float dx = x - turned.centre.x, dy = y - turned.centre.y;
        const float a = c * dx + s * dy, d = -s * dx + c * dy;
        minAcross = std::min(minAcross, a), maxAcross = std::max(maxAcross, a);
        minDown = std::min(minDown, d), maxDown = std::max(maxDown, d);
    }
    for (const auto& [a, d] : {std::pair{left, top}, std::pair{right, top}, std::pair{left, bottom}, std::pair{right, bottom}}) {
        const float x = turned.centre.x + c * a - s * d, y = turned.centre.y + s * a + c * d;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    return maxAcross < left || minAcross > right || maxDown < top || minDown > bottom || maxX < x0 || minX > x1 ||
           maxY < y0 || minY > y1;
}

void TriangleReplay::drawTurned(const Command& command, const command_shapes::TurnedPicture& turned,
                                const DrawState& state) {
    SDL_Texture* texture = m_textures.deviceTexture(command.texture);
    if (!texture) return;
    const float textureWidth = static_cast<float>(command.texture->getPixelsWide());
    const float textureHeight = static_cast<float>(command.texture->getPixelsHigh());
    const Rect& part = turned.texCoords;
    const int x0 = static_cast<int>(std::lround(part.getMinX() * textureWidth));
    const int y0 = static_cast<int>(std::lround(part.getMinY() * textureHeight));
    const SDL_Rect source{x0, y0, static_cast<int>(std::lround(part.getMaxX() * textureWidth)) - x0,
                          static_cast<int>(std::lround(part.getMaxY() * textureHeight)) - y0};
    const SDL_FRect destination{turned.centre.x - static_cast<float>(state.originX) - turned.width / 2,
                                turned.centre.y - static_cast<float>(state.originY) - turned.height / 2,
                                turned.width, turned.height};
    SDL_SetTextureColorMod(texture, turned.color.r, turned.color.g, turned.color.b);
    SDL_SetTextureAlphaMod(texture, turned.color.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Sampled at the nearest texel, as the software renderer fills textured triangles.
    SDL_ScaleMode current = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current != SDL_ScaleModeNearest)
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_RenderCopyExF(m_context.device, texture, &source, &destination, turned.degrees, nullptr,
                      turned.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

}  // namespace engine

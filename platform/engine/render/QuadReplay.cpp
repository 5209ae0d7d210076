#include "engine/render/QuadReplay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/DevicePixels.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/ReplayTextures.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
using device_pixels::nudged;
using device_pixels::rounded;
using device_pixels::roundedToInt;
using device_pixels::texelsOf;
using Command = FrameRecording::Command;
using Kind = FrameRecording::Kind;
constexpr float kSizeTolerance = 0.01f;

bool nearlyEqual(float a, float b) { return std::fabs(a - b) < kSizeTolerance; }
}  // namespace

QuadReplay::QuadReplay(ReplayContext& context, ReplayTextures& textures) : m_context(context), m_textures(textures) {
    m_scaledCopies.useSheets(textures.sheets());
}

void QuadReplay::finishFrame() {
    m_composed.dropUnused(m_context.framesDrawn);
    m_scaledCopies.dropUnused(m_context.framesDrawn);
}

void QuadReplay::forget(const Texture2D* texture) {
    m_composed.forget(texture);
    if (m_context.device) m_scaledCopies.forget(texture);
}

void QuadReplay::release() {
    m_composed.release();
    m_scaledCopies.release();
}

std::optional<PixelRect> QuadReplay::snappedOutputRect(const Command& command) const {
    const Vec2* corners = command.corners;
    // Mirrored or tinted pictures are drawn as they are.
    if (corners[1].x < corners[0].x || corners[0].y < corners[3].y || !(command.color == Color4B::WHITE))
        return std::nullopt;
    const float scaleX = m_context.letterbox.scaleX(), scaleY = m_context.letterbox.scaleY();
    const int left = roundedToInt(corners[0].x * scaleX);
    const int right = roundedToInt(corners[1].x * scaleX);
    const int top = roundedToInt(corners[3].y * scaleY);
    const int bottom = roundedToInt(corners[0].y * scaleY);
    return PixelRect{left, top, right - left, bottom - top};
}

std::optional<QuadReplay::ComposedPair> QuadReplay::composedPair(const Command& under, const Command& over,
                                                                 const DrawState& state) const {
    // Only straight into the picture: render targets for shaped stencils have their own scale.
    if (under.kind != Kind::Quad || over.kind != Kind::Quad || state.target || !under.texture || !over.texture)
        return std::nullopt;
    const std::optional<PixelRect> bottom = snappedOutputRect(under), top = snappedOutputRect(over);
    if (!bottom || !top || bottom->isEmpty() || top->isEmpty() || top->intersection(*bottom) != *top)
        return std::nullopt;
    return ComposedPair{{{under.texture, texelsOf(under.texels), bottom->w, bottom->h},
                         {over.texture, texelsOf(over.texels), top->w, top->h},
                         top->x - bottom->x,
                         top->y - bottom->y},
                        *bottom};
}

bool QuadReplay::composedReady(const Command& under, const Command& over) const {
    const std::optional<ComposedPair> pair = composedPair(under, over, DrawState());
    return pair && m_composed.has(pair->key);
}

bool QuadReplay::drawComposed(const Command& under, const Command& over, const DrawState& state) {
    const std::optional<ComposedPair> pair = composedPair(under, over, state);
    // A pair that can never be one copy is simply drawn apart, not drawn again next frame.
    if (!pair || !ComposedCopies::canCompose(pair->key)) return false;
    const PixelRect& bottom = pair->under;
    const ComposedCopies::Placed composed = m_composed.find(m_context.device, pair->key, under.texture->getImage(),
                                                            over.texture->getImage(), m_context.framesDrawn);
    if (!composed) {
        // Drawn apart this time; the frame after they come to rest draws them composed.
        m_context.provisional.push_back(FrameDamage::boundsOf(*m_context.frame, under));
        return false;
    }
    const float scaleX = m_context.letterbox.scaleX(), scaleY = m_context.letterbox.scaleY();
    const SDL_Rect source{composed.rect.x, composed.rect.y, bottom.w, bottom.h};
    const SDL_FRect destination =
        nudged({static_cast<float>(bottom.x) / scaleX, static_cast<float>(bottom.y) / scaleY,
                static_cast<float>(bottom.w) / scaleX, static_cast<float>(bottom.h) / scaleY},
               scaleX, scaleY);
    ++m_context.deviceDraws;
    SDL_RenderCopyF(m_context.device, composed.texture, &source, &destination);
    return true;
}

SDL_FRect QuadReplay::destinationOf(const Command& command, const DrawState& state) {
    const Vec2* corners = command.corners;
    return {std::min(corners[0].x, corners[1].x) - static_cast<float>(state.originX),
            std::min(corners[0].y, corners[3].y) - static_cast<float>(state.originY),
            std::fabs(corners[1].x - corners[0].x), std::fabs(corners[0].y - corners[3].y)};
}

std::optional<PixelRect> QuadReplay::scaledOutputRect(const SDL_FRect& destination, const PixelRect& texels) const {
    const float scaleX = m_context.letterbox.scaleX(), scaleY = m_context.letterbox.scaleY();
    if (roundedToInt(destination.w * scaleX) == texels.w && roundedToInt(destination.h * scaleY) == texels.h)
        return std::nullopt;
    // Edges on whole output pixels, each rounded once: quads that share an edge (the slices of a
    // nine-slice picture, neighbouring tiles) meet without a gap or an overlap.
    const int left = roundedToInt(destination.x * scaleX),
              right = roundedToInt((destination.x + destination.w) * scaleX);
    const int top = roundedToInt(destination.y * scaleY), bottom = roundedToInt((destination.y + destination.h) * scaleY);
    return PixelRect{left, top, right - left, bottom - top};
}

bool QuadReplay::scaledOnTheFly(const Command& command) const {
    const PixelRect texels = texelsOf(command.texels);
    const std::optional<PixelRect> scaled = scaledOutputRect(destinationOf(command, DrawState()), texels);
    return scaled && !m_scaledCopies.has(command.texture, texels, scaled->w, scaled->h);
}

void QuadReplay::draw(const Command& command, const DrawState& state) {
    const Vec2* corners = command.corners;
    // Bottom-left to the right of bottom-right: mirrored; bottom above top (y down): flipped.
    int flip = SDL_FLIP_NONE;
    if (corners[1].x < corners[0].x) flip |= SDL_FLIP_HORIZONTAL;
    if (corners[0].y < corners[3].y) flip |= SDL_FLIP_VERTICAL;
    const SDL_FRect destination = destinationOf(command, state);
    const PixelRect whole = texelsOf(command.texels);
    const SDL_Rect source{whole.x, whole.y, whole.w, whole.h};
    SDL_Rect drawnSource = source;
    SDL_FRect drawnDestination = destination;
    SDL_Texture* device = nullptr;
    bool fromSheet = false;
    const float scaleX = m_context.letterbox.scaleX(), scaleY = m_context.letterbox.scaleY();
    if (const std::optional<PixelRect> scaled = scaledOutputRect(destination, whole)) {
        if (const PictureSheets::Place copy = m_scaledCopies.find(m_context.device, command.texture, whole, scaled->w,
                                                                  scaled->h, m_context.framesDrawn)) {
            device = copy.texture;
            fromSheet = copy.sheet != nullptr;
            drawnSource = {copy.rect.x, copy.rect.y, scaled->w, scaled->h};
            drawnDestination = {static_cast<float>(scaled->x) / scaleX, static_cast<float>(scaled->y) / scaleY,
                                static_cast<float>(scaled->w) / scaleX, static_cast<float>(scaled->h) / scaleY};
        } else if (ScaledCopies::canCopy(whole, scaled->w, scaled->h)) {
            m_context.provisional.push_back(FrameDamage::boundsOf(*m_context.frame, command));
        }
    }
    // A copy at its own size may come from a sheet shared with other small pictures (sampled
    // nearest, as such a copy always is): copies of different pictures in a row are then one draw.
    // Only on whole output pixels: a GPU samples a copy placed between pixels on the texels'
    // edges, where which texel it takes depends on the texture's size.
    if (!device && atOwnSize(drawnSource, drawnDestination) && onWholePixels(drawnDestination) &&
        withinPicture(command.texture, whole)) {
        device = sheetTexture(command.texture, drawnSource);
        fromSheet = device != nullptr;
    }
    if (!device) device = m_textures.deviceTexture(command.texture);
    if (!device) return;
    ++m_context.deviceDraws;
    if (!fromSheet) useScaleMode(device, drawnSource, drawnDestination);
    const Color4B& color = command.color;
    SDL_SetTextureColorMod(device, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(device, color.a);
    // Texels all opaque (pictures often carry an alpha channel they do not use) copy unblended.
    const bool opaque = color.a == 255 && m_textures.minimumAlpha(command.texture, whole) == 255;
    SDL_SetTextureBlendMode(device, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    drawnDestination = nudged(drawnDestination, scaleX, scaleY);
    // The plain copy when nothing is mirrored: backends draw it by a faster path.
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(m_context.device, device, &drawnSource, &drawnDestination);
    else
        SDL_RenderCopyExF(m_context.device, device, &drawnSource, &drawnDestination, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

bool QuadReplay::withinPicture(const Texture2D* texture, const PixelRect& texels) {
    // The device cuts a copy's texels to its texture's bounds; a sheet holds neighbours there.
    return !texels.isEmpty() &&
           texels.intersection({0, 0, texture->getPixelsWide(), texture->getPixelsHigh()}) == texels;
}

SDL_Texture* QuadReplay::sheetTexture(Texture2D* texture, SDL_Rect& source) {
    const std::optional<PictureSheets::Place> place = m_textures.sheetPlace(texture);
    if (!place) return nullptr;
    source.x += place->rect.x;
    source.y += place->rect.y;
    return place->texture;
}

bool QuadReplay::onWholePixels(const SDL_FRect& destination) const {
    const float x = destination.x * m_context.letterbox.scaleX(), y = destination.y * m_context.letterbox.scaleY();
    return nearlyEqual(x, rounded(x)) && nearlyEqual(y, rounded(y));
}

bool QuadReplay::atOwnSize(const SDL_Rect& source, const SDL_FRect& destination) const {
    return nearlyEqual(destination.w * m_context.letterbox.scaleX(), static_cast<float>(source.w)) &&
           nearlyEqual(destination.h * m_context.letterbox.scaleY(), static_cast<float>(source.h));
}

void QuadReplay::useScaleMode(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination) const {
    // A copy at its own size in output pixels gains nothing from filtering, and costs less
    // without (much less on software GL).
    const bool sameSize = atOwnSize(source, destination);
    // A scaled copy without a resampled picture for its size is in motion (growing, shrinking,
    // or shown for the first frame). On the software renderer, where a filtered scaled copy
    // costs many times a plain one, it is drawn unfiltered; the frame after it comes to rest
    // draws it again from its resampled picture.
    const SDL_ScaleMode wanted = sameSize || m_unfilteredWhileScaling ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode current = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current != wanted) SDL_SetTextureScaleMode(texture, wanted);
}

}  // namespace engine

/*
 * Packs small pictures into shared sheets, of which only the last takes new pictures; another is
 * opened when that one refuses, up to kMostSheets.
 */
#include "engine/render/PictureSheets.h"

#include <SDL.h>

namespace engine {

std::optional<PictureSheets::Place> PictureSheets::add(SDL_Renderer* device, const Image& image) {
    if (image.getWidth() > kLargestSide || image.getHeight() > kLargestSide) return std::nullopt;
    if (!m_sheets.empty())
        if (std::optional<Place> place = addToLast(device, image)) return place;
    if (m_sheets.size() >= kMostSheets) return std::nullopt;
    m_sheets.push_back(std::make_unique<TextureAtlas>());
    std::optional<Place> place = addToLast(device, image);
    // A new sheet that cannot take its first picture is dropped, so the failure does not use up
    // one of the sheets allowed.
    if (!place) m_sheets.pop_back();
    return place;
}

std::optional<PictureSheets::Place> PictureSheets::addToLast(SDL_Renderer* device, const Image& image) {
    TextureAtlas& sheet = *m_sheets.back();
    const std::optional<PixelRect> rect = sheet.add(device, image);
    if (!rect) return std::nullopt;
    return Place{sheet.texture(), *rect, &sheet};
}

void PictureSheets::remove(const Place& place) {
    for (auto it = m_sheets.begin(); it != m_sheets.end(); ++it) {
        if (it->get() != place.sheet) continue;
        (*it)->remove();
        // The last sheet stays even when empty, because addToLast fills it next.
        if ((*it)->isEmpty() && std::next(it) != m_sheets.end()) m_sheets.erase(it);
        return;
    }
}

}  // namespace engine

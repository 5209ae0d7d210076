/*
 * Tests a place against each display in turn: touching edges fit, but a window spanning two
 * displays fits neither.
 */
#include "engine/window/WindowPlace.h"

namespace engine {

bool WindowPlace::fitsOn(const std::vector<WindowPlace>& displays) const {
    if (width < kSmallestWidth || height < kSmallestHeight) return false;
    for (const WindowPlace& display : displays)
        if (x >= display.x && y >= display.y && x + width <= display.x + display.width &&
            y + height <= display.y + display.height)
            return true;
    return false;
}

}  // namespace engine

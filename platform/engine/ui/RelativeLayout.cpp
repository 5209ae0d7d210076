/*
 * Computes a node's box from its parent's extent without touching the node. Percent values are
 * applied first and margins second, one axis at a time, so a margin overrides the position a
 * percent has set.
 */
#include "engine/ui/RelativeLayout.h"

#include <algorithm>

namespace engine {
namespace {
// One axis: position, size, anchor and scale against the parent's extent and the two margins
// (low: left / bottom, high: right / top).
void placeAxis(float& position, float& size, float anchor, float scale, float parent, const std::optional<float>& low,
               const std::optional<float>& high, bool stretch) {
    // A scale of 0 counts as 1, which keeps the division below defined.
    const float factor = scale == 0 ? 1.0f : scale;
    // With parent 400, margins 20 and 30 and scale 0.5, size becomes 350 / 0.5 = 700; anchor 0.5
    // then puts position at 20 + 175 = 195. Without stretch the low margin wins.
    if (stretch && low && high) size = std::max(0.0f, (parent - *low - *high) / factor);
    const float extent = size * factor;
    if (low)
        position = *low + anchor * extent;
    else if (high)
        position = parent - *high - (1.0f - anchor) * extent;
}
}  // namespace

RelativeLayout::Box RelativeLayout::place(const LayoutSpec& layout, Box box, float parentWidth, float parentHeight) {
    if (layout.percentSize) {
        box.width = parentWidth * (*layout.percentSize)[0];
        box.height = parentHeight * (*layout.percentSize)[1];
    }
    if (layout.percentPosition) {
        box.x = parentWidth * (*layout.percentPosition)[0];
        box.y = parentHeight * (*layout.percentPosition)[1];
    }
    placeAxis(box.x, box.width, box.anchorX, box.scaleX, parentWidth, layout.marginLeft, layout.marginRight,
              layout.stretchWidth);
    placeAxis(box.y, box.height, box.anchorY, box.scaleY, parentHeight, layout.marginBottom, layout.marginTop,
              layout.stretchHeight);
    return box;
}

}  // namespace engine

#include "engine/render/FrameBands.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
bool near(int row, const PixelRect& rect) {
    return rect.y < row + FrameBands::kEdgeMargin && row - FrameBands::kEdgeMargin < rect.y + rect.h;
}

// Whether picture row `row` starts on a whole output pixel (as the device scales a clip's edges).
bool onWholePixel(int row, float scaleY) {
    const double y = static_cast<double>(row) * static_cast<double>(scaleY);
    return y == std::floor(y);
}
}  // namespace

bool FrameBands::mayCut(int row, float scaleY, const Kept& kept) {
    if (std::any_of(kept.whole.begin(), kept.whole.end(), [row](const PixelRect& rect) { return near(row, rect); }))
        return false;
    // A rectangle clip cut where both its top and the band's edge are whole output pixels keeps
    // exactly its rows in each band.
    return std::all_of(kept.rectangleClips.begin(), kept.rectangleClips.end(), [&](const PixelRect& clip) {
        return !near(row, clip) || (onWholePixel(row, scaleY) && onWholePixel(std::max(clip.y, 0), scaleY));
    });
}

std::optional<int> FrameBands::edgeNear(int row, int reach, int low, int high, float scaleY, const Kept& kept) {
    for (int step = 0; step <= reach; ++step)
        for (int candidate : {row - step, row + step})
            if (candidate >= low && candidate < high && mayCut(candidate, scaleY, kept)) return candidate;
    return std::nullopt;
}

std::vector<PixelRect> FrameBands::split(Size picture, Size output, float scaleY, const Kept& kept) {
    // Below three bands' worth the whole picture stays in the caches anyway.
    if (picture.width <= 0 || picture.height <= 0 || output.width <= 0 || output.height <= 0 ||
        static_cast<long>(output.width) * output.height < 3 * kBandPixels)
        return {};
    const long outputRows = kBandPixels / output.width;
    const int rows = std::max(8, static_cast<int>(outputRows * picture.height / output.height));
    // Each edge on the row nearest its place that may be cut; none within half a band makes the
    // band longer.
    std::vector<int> edges{0};
    for (int place = rows; place < picture.height; place += rows)
        if (const std::optional<int> edge = edgeNear(place, rows / 2, edges.back() + 1, picture.height, scaleY, kept))
            edges.push_back(*edge);
    if (edges.size() < 2) return {};
    edges.push_back(picture.height);
    std::vector<PixelRect> bands;
    for (size_t i = 0; i + 1 < edges.size(); ++i)
        bands.push_back({0, edges[i], picture.width, std::min(picture.height, edges[i + 1] + 1) - edges[i]});
    return bands;
}

}  // namespace engine

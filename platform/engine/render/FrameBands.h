#pragma once
#include <optional>
#include <vector>

#include "engine/render/PixelRect.h"

namespace engine {

// Where a large output is drawn in horizontal bands, one after another, so the pixels of a band
// are still in the processor's caches when the drawings over the background blend onto them (a
// 2560x1440 picture, 15 MB, does not fit; each blended piece then reads back from memory what the
// background wrote). Band edges keep out of drawings a band's clip would cut otherwise than the
// whole frame's clip does.
class FrameBands {
public:
    struct Size {
        int width = 0, height = 0;
    };
    // What must not be cut, picture pixels.
    struct Kept {
        std::vector<PixelRect> whole;           // not at all
        std::vector<PixelRect> rectangleClips;  // only on rows whose top lands on a whole output pixel
    };

    // About how many output pixels a band holds.
    static constexpr long kBandPixels = 448 * 1024;
    // Rows each side of an edge kept clear of drawings that must be drawn whole.
    static constexpr int kEdgeMargin = 2;

    // The bands for a picture drawn at `output` pixels (`scaleY` output rows a picture row), in
    // picture pixels, each overlapping the next by a row so rounding their clips to output pixels
    // leaves no row out; none when the output is too small to gain from them.
    static std::vector<PixelRect> split(Size picture, Size output, float scaleY, const Kept& kept);

private:
    // The row nearest `row` (at most `reach` away, within [low, high)) an edge may lie on.
    static std::optional<int> edgeNear(int row, int reach, int low, int high, float scaleY, const Kept& kept);
    static bool mayCut(int row, float scaleY, const Kept& kept);
};

}  // namespace engine

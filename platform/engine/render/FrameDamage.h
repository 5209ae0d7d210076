#pragma once
#include <optional>
#include <vector>

#include "engine/render/FrameRecording.h"
#include "engine/render/PixelRect.h"

namespace engine {

// Where two recorded frames of one picture differ: the few rectangles (picture pixels) that
// must be drawn again to turn the first into the second, or none at all when only drawing the
// whole frame again is safe (a clip changed, the clear colour changed, or the change is large).
class FrameDamage {
public:
    // Pixels added around every changed drawing, for filtering and for edges rounded to pixels.
    static constexpr int kMargin = 2;
    // More separate rectangles than this are merged into fewer, larger ones.
    static constexpr size_t kMostRegions = 6;

    static std::optional<std::vector<PixelRect>> between(const FrameRecording& before, const FrameRecording& after,
                                                         int pictureWidth, int pictureHeight);

    // Rectangles grown by the margin, kept inside the picture and merged into a few; none when
    // together they cover more than half the picture.
    static std::optional<std::vector<PixelRect>> merged(std::vector<PixelRect> regions, int pictureWidth,
                                                        int pictureHeight);
    // How many leading commands both draw alike.
    static size_t unchangedPrefix(const FrameRecording& before, const FrameRecording& after);
    // Whether two commands, each read from its own recording, draw the same thing.
    static bool sameDrawing(const FrameRecording& a, const FrameRecording::Command& first, const FrameRecording& b,
                            const FrameRecording::Command& second);
    // Whether two drawings, each read from its own recording, draw the same picture moved by
    // less than `distance` (picture pixels) at every corner and faded by at most `alphaSteps`.
    static bool nearlySameDrawing(const FrameRecording& a, const FrameRecording::Command& first,
                                  const FrameRecording& b, const FrameRecording::Command& second, float distance,
                                  int alphaSteps);
    // The pixels a drawing command can touch (empty for clip commands).
    static PixelRect boundsOf(const FrameRecording& recording, const FrameRecording::Command& command);
};

}  // namespace engine

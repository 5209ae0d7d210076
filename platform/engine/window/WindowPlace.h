#pragma once
#include <vector>

namespace engine {

// Where a window lies on the desktop and how large it is, in desktop coordinates (a display's
// bounds are one too).
struct WindowPlace {
    // A window smaller than this is not worth coming back to.
    static constexpr int kSmallestWidth = 320, kSmallestHeight = 180;

    int x = 0, y = 0, width = 0, height = 0;

    // Whether the window lies wholly on one of the displays and is not too small to use.
    bool fitsOn(const std::vector<WindowPlace>& displays) const;
    bool operator==(const WindowPlace&) const = default;
};

}  // namespace engine

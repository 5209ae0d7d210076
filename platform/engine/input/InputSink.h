#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/EventKeyboard.h"

namespace engine {

// Where a window hands the input it has translated: one touch, in picture pixels (origin top
// left, y down), the engine's keys, and typed text. Any kind of window (a desktop one, a
// browser's canvas) feeds the same sink.
class InputSink {
public:
    virtual ~InputSink() = default;

    virtual void touchBegan(const Vec2& picturePixel) = 0;
    virtual void touchMoved(const Vec2& picturePixel) = 0;
    virtual void touchEnded(const Vec2& picturePixel) = 0;
    // The touch under way stops without a release (the window lost the focus or was minimised).
    virtual void touchCancelled() = 0;
    virtual void key(EventKeyboard::KeyCode code, bool pressed) = 0;
    // The right button released over a pixel of the picture: the secondary click, with its place.
    virtual void secondaryClick(const Vec2& picturePixel) {
        (void)picturePixel;
        key(EventKeyboard::KeyCode::KEY_SECONDARY_CLICK, false);
    }
    virtual void text(const std::string& typed) = 0;
    // Whether typed text is wanted now: the window then delivers text, and Backspace edits it.
    virtual bool wantsText() const = 0;
};

}  // namespace engine

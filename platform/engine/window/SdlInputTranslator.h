#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/input/InputSink.h"

union SDL_Event;

namespace engine {

// Turns SDL's mouse, keyboard and text events into the engine's input, handed to a sink: the
// left button (or a finger, as SDL's touch mouse) is one touch in picture pixels, the right
// button the secondary click, Escape and Backspace the back key (unless Backspace is deleting
// typed text), Ctrl+Z undo. Without a sink, input goes nowhere.
class SdlInputTranslator {
public:
    // Where a window point lies in the picture: none on a bar; clamped to the picture's edges.
    struct Placement {
        std::function<std::optional<Vec2>(const Vec2&)> toPicture;
        std::function<Vec2(const Vec2&)> toPictureClamped;
    };

    explicit SdlInputTranslator(Placement placement) : m_placement(std::move(placement)) {}

    void setSink(std::shared_ptr<InputSink> sink) { m_sink = std::move(sink); }
    const std::shared_ptr<InputSink>& sink() const { return m_sink; }
    // Handles a mouse, key or text event; false for any other event.
    bool handle(const SDL_Event& event);
    // The touch under way, if any, is cancelled (the window lost the focus or was minimised).
    void cancelTouch();
    // SDL's text input follows whether the sink wants text.
    void followTextInput();

    static EventKeyboard::KeyCode keyCodeOf(int sdlKey);

private:
    void mouseDown(const SDL_Event& event);
    void mouseUp(const SDL_Event& event);
    void key(const SDL_Event& event, bool pressed);

    Placement m_placement;
    std::shared_ptr<InputSink> m_sink;
    bool m_mouseDown = false;
    bool m_textInputOn = false;
};

}  // namespace engine

#pragma once
#include <functional>
#include <memory>

#include "engine/scene/ColorLayer.h"

namespace engine {
class EventListenerTouchOneByOne;
}

// A full-screen, semi-transparent colour layer that claims every touch reaching it, so nothing
// behind it can be touched; a touch that ends on it calls the callback.
class ModalLayer : public engine::ColorLayer {
public:
    // Opacity 0 to 255; the fractional part is dropped.
    static ModalLayer* create(float opacity);
    static ModalLayer* create(const engine::Color3B& colour, float opacity);
    // Each component is taken as a byte, 0 to 255.
    static ModalLayer* create(signed char r, signed char g, signed char b, float opacity);

    bool init(const engine::Color3B& colour, float opacity);
    // Replaces the callback; a touch that ends calls the one held at that moment.
    void setCallback(const std::function<void()>& fn);
    // Fades out (0.3 s, ease-out rate 0.2), then leaves its parent.
    void enterTransition();
    // Fades in (0.3 s, ease-in rate 0.2), then removes its parent from the grandparent and
    // itself from the parent.
    void exitTransition();

    engine::EventListenerTouchOneByOne* getTouchListener() const { return m_listener; }

protected:
    ModalLayer() = default;

private:
    // The engine's own init() stays declared beside this class's, not hidden by it, and private.
    using engine::ColorLayer::init;

    void onTouchEnded();

    std::unique_ptr<std::function<void()>> m_callback;
    engine::EventListenerTouchOneByOne* m_listener = nullptr;
};

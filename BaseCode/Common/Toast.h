#pragma once
#include <string>

#include "engine/scene/Layer.h"

// A short text on a rounded background that fades in, stays a while, fades out and goes.
// One toast at a time lives in the running scene.
class Toast : public engine::Layer {
public:
    static constexpr int kTag = 200;
    static constexpr int kZOrder = 200;
    static constexpr const char* kFont = "res/Font/Roboto-Regular.ttf";
    static constexpr const char* kBackground = "res/Common/9patch.png";

    // Centred horizontally on the window at height 100 (position 1), window height - 100
    // (position 2) or half the window height (any other position).
    static Toast* makeToast(const std::string& text, float duration, int position);
    // Replaces the current toast by a new one at (x, y); null without a running scene.
    static Toast* makeToast(const std::string& text, float duration, float x, float y);
    static void removeToast();
    // Null when the label cannot be made.
    static Toast* create(const std::string& text, float duration);

    bool init(const std::string& text, float duration);

protected:
    Toast() = default;

private:
    // The engine's own init() stays declared beside this class's, not hidden by it, and private.
    using engine::Layer::init;
};

#pragma once
#include <memory>

// Passes the frame time on to the main layer's per-frame work.
class GameGraphics {
public:
    static std::shared_ptr<GameGraphics> create();
    void update(float dt);
};

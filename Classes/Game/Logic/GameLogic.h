// Placeholder until the real class lands.
#pragma once
#include <memory>

class GameLogic {
public:
    static std::unique_ptr<GameLogic> create() { return std::make_unique<GameLogic>(); }
    virtual ~GameLogic() = default;

    void update(int /*id*/, const std::shared_ptr<void>& /*payload*/) {}
    void gameLoop(float /*dt*/) {}
};

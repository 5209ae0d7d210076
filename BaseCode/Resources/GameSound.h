// Placeholder until the real class lands.
#pragma once
#include <memory>

class GameSound {
public:
    static std::unique_ptr<GameSound> create() { return std::make_unique<GameSound>(); }
    virtual ~GameSound() = default;
};

#pragma once
#include "Game/Logic/GameInfo.h"
#include "Engine/User/JsonFileStore.h"

// The size of a classic game's board, the player's choice on the start screen: small (8 × 12
// pieces), medium (the configured board, the default) or large (10 × 16 pieces). Each has the
// configured time scaled by its piece count. Level mode keeps its own boards. Kept in a file of
// its own; a damaged one is moved aside and medium comes back.
class BoardSize {
public:
    static constexpr const char* kFileName = "quorvel_board.json";
    static constexpr int kSmall = 0;
    static constexpr int kMedium = 1;
    static constexpr int kLarge = 2;
    static constexpr int kCount = 3;

    BoardSize() : store(kFileName) {}
    void load();
    int get() const { return size; }
    void set(int value);

    // The classic board of a size, the configured one being medium: both rings around the pieces,
    // the time in proportion to the pieces.
    static GameInfo apply(int size, const GameInfo& configured);

private:
    JsonFileStore store;
    int size = kMedium;
};

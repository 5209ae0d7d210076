#pragma once

// Whether the player has seen the how-to-play page, which opens by itself over the first game
// a player starts. Kept in a small file of its own in the data folder; a damaged one is moved
// aside (the page then shows once more).
class HowToPlayStore {
public:
    static constexpr const char* kFileName = "quorvel_howto.json";

    HowToPlayStore() = delete;

    static bool isSeen();
    // False (with a log line) when it could not be kept.
    static bool markSeen();
};

#pragma once
#include <memory>

// Posting to the game's message queue when there is one: tools and tests run the rules and the
// screens without a queue, and shutdown destroys it before them.
class MessagePost {
public:
    static void afterSeconds(int id, float seconds, const std::shared_ptr<void>& payload = nullptr);
    static void afterFrames(int id, int frames, const std::shared_ptr<void>& payload = nullptr);
    // On the immediate lane, past whatever the main lane holds.
    static void immediately(int id, const std::shared_ptr<void>& payload = nullptr);
};

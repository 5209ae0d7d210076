#pragma once
#include <memory>

// Posts a message on the main lane of the framework's queue; before the queue exists (or after
// it is gone) nothing is sent.
class MessagePost {
public:
    MessagePost() = delete;

    static void after(int id, float seconds, std::shared_ptr<void> payload = nullptr);
    static void afterFrames(int id, int frames, std::shared_ptr<void> payload = nullptr);
};

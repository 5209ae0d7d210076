#pragma once
#include <memory>

class Message;

// Receives every message of the queue that falls due.
class IHandlerMessage {
public:
    virtual ~IHandlerMessage() = default;
    virtual void onNotify(std::shared_ptr<void> payload) = 0;
    virtual void doMessage(std::shared_ptr<Message> msg) = 0;
};

#pragma once
#include <memory>

#include "BaseMessage/IHandlerMessage.h"

// Routes messages that fall due: identifiers below 1000 to the game logic, from 1000 up to the
// layer manager (and through it to the current screen).
class GameMessage : public IHandlerMessage {
public:
    static constexpr int kFirstScreenMessage = 1000;

    static std::shared_ptr<GameMessage> create();

    void onNotify(std::shared_ptr<void> payload) override;
    void doMessage(std::shared_ptr<Message> msg) override;
};

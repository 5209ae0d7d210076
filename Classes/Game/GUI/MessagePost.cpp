/*
 * Forwards posts to the global message handler, delayed by seconds or by frames, and moves the
 * payload's shared ownership into the call.
 */
#include "Game/GUI/MessagePost.h"

#include <utility>

#include "BaseMessage/HandlerMessage.h"
#include "Engine/GameEngine.h"

void MessagePost::after(int id, float seconds, std::shared_ptr<void> payload) {
    if (g_handlerMsg) g_handlerMsg->addMessage(id, seconds, std::move(payload));
}

void MessagePost::afterFrames(int id, int frames, std::shared_ptr<void> payload) {
    if (g_handlerMsg) g_handlerMsg->addMessageByFrame(id, frames, std::move(payload));
}

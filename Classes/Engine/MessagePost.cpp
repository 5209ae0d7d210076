/*
 * Hands each message to g_handlerMsg, timed in seconds, counted in frames or on the immediate
 * lane. Without a queue the message is dropped and the caller is not told.
 */
#include "Engine/MessagePost.h"

#include "BaseMessage/HandlerMessage.h"
#include "Engine/GameEngine.h"

void MessagePost::afterSeconds(int id, float seconds, const std::shared_ptr<void>& payload) {
    if (g_handlerMsg) g_handlerMsg->addMessage(id, seconds, payload);
}

void MessagePost::afterFrames(int id, int frames, const std::shared_ptr<void>& payload) {
    if (g_handlerMsg) g_handlerMsg->addMessageByFrame(id, frames, payload);
}

void MessagePost::immediately(int id, const std::shared_ptr<void>& payload) {
    if (g_handlerMsg) g_handlerMsg->addImmediateMessage(id, 0.0f, payload);
}

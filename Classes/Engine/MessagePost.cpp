/*
 * Hands each post to the global queue handler by the way it falls due: seconds, frames or the
 * immediate lane. While no handler exists a post is dropped silently.
 */
#include "Engine/MessagePost.h"

#include "BaseMessage/HandlerMessage.h"
#include "Engine/GameEngine.h"
#include "Utils/Log.h"

void reportPayloadMismatch(int id) { QLOG("message %d does not carry that payload, ignored", id); }

void reportUnknownMessage(int id) { QLOG("message %d is not one of the game's, ignored", id); }

void MessagePost::enqueue(int id, Seconds when, std::shared_ptr<void> payload) {
    if (g_handlerMsg) g_handlerMsg->addMessage(id, when.seconds, std::move(payload));
}

void MessagePost::enqueue(int id, Frames when, std::shared_ptr<void> payload) {
    if (g_handlerMsg) g_handlerMsg->addMessageByFrame(id, when.frames, std::move(payload));
}

void MessagePost::enqueue(int id, Now, std::shared_ptr<void> payload) {
    if (g_handlerMsg) g_handlerMsg->addImmediateMessage(id, 0.0f, std::move(payload));
}

void MessagePost::afterFramesById(int id, int frames) {
    const MessageEntry* entry = findMessage(id);
    // The null test comes first because an unknown identifier has no entry to read; ACTION_MOVE
    // has one, but it carries a Move, so it stops here too.
    if (!entry || entry->payload != PayloadKind::None) {
        QLOG("message %d cannot be posted without its payload, not posted", id);
        return;
    }
    enqueue(id, Frames{frames}, nullptr);
}

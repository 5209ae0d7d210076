/*
 * Counts a message down by one updated() call per step until it is finished, after which further
 * calls change nothing.
 */
#include "BaseMessage/Message.h"

std::shared_ptr<Message> Message::create(int id, float seconds, const std::shared_ptr<void>& payload) {
    // Token is private, so make_shared can use the public constructor but outside code cannot.
    return std::make_shared<Message>(Token(), id, seconds, 0, payload);
}

std::shared_ptr<Message> Message::createByFrame(int id, int frames, const std::shared_ptr<void>& payload) {
    return std::make_shared<Message>(Token(), id, 0.0f, frames > 0 ? frames : 0, payload);
}

Message::Message(Token, int id, float seconds, int frames, const std::shared_ptr<void>& payload)
    : m_delay(seconds), m_frames(frames), m_msgId(id), m_payload(payload) {}

void Message::updated(float dt) {
    if (m_finished) return;
    // A count of 3 finishes on the third call; 0 falls through to the zero delay and finishes on
    // the first.
    if (m_frames >= 1) {
        if (--m_frames == 0) m_finished = true;
        return;
    }
    if (m_delay <= 0.0f) {
        m_finished = true;
        return;
    }
    m_elapsed += dt;
    if (m_elapsed >= m_delay) m_finished = true;
}

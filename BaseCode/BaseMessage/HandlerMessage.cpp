#include "BaseMessage/HandlerMessage.h"

#include <algorithm>

#include "BaseMessage/Subject.h"
#include "Engine/FrameworkGlobals.h"
#include "Utils/Log.h"

namespace {
constexpr int kUnhandledMessageEvent = 2;
}

std::unique_ptr<HandlerMessage> HandlerMessage::create(const std::shared_ptr<IHandlerMessage>& handler) {
    return std::make_unique<HandlerMessage>(handler);
}

HandlerMessage::HandlerMessage(const std::shared_ptr<IHandlerMessage>& handler) : m_handler(handler) {
    m_timer.start();
}

HandlerMessage::~HandlerMessage() {
    // The handler goes first, then the timer, then the lanes.
    m_handler.reset();
}

void HandlerMessage::addMessage(int id, float seconds, const std::shared_ptr<void>& payload) {
    m_mainLane.push_back(Message::create(id, seconds, payload));
}

void HandlerMessage::addMessage(int id, const std::shared_ptr<void>& payload) { addMessage(id, 0.0f, payload); }

void HandlerMessage::addMessageByFrame(int id, int frames, const std::shared_ptr<void>& payload) {
    m_mainLane.push_back(Message::createByFrame(id, frames, payload));
}

void HandlerMessage::addMessageByFrame(int id, const std::shared_ptr<void>& payload) {
    addMessageByFrame(id, 0, payload);
}

void HandlerMessage::addImmediateMessage(int id, float seconds, const std::shared_ptr<void>& payload) {
    m_immediateLane.push_back(Message::create(id, seconds, payload));
}

void HandlerMessage::addImmediateMessage(int id, const std::shared_ptr<void>& payload) {
    addImmediateMessage(id, 0.0f, payload);
}

void HandlerMessage::addImmediateMessageByFrame(int id, int frames, const std::shared_ptr<void>& payload) {
    m_immediateLane.push_back(Message::createByFrame(id, frames, payload));
}

void HandlerMessage::update(float dt) {
    // A message posted to the main lane during this update waits for a later frame, also when
    // the lane was empty before.
    // Held, not just remembered, so a new message can never take its place unnoticed.
    const std::shared_ptr<Message> front = m_mainLane.empty() ? nullptr : m_mainLane.front();
    updateImmediateLane(dt);
    updateMainLane(dt, front.get());
    m_timer.tick();
}

void HandlerMessage::updateImmediateLane(float dt) {
    // The length is read again before every step: messages posted during a dispatch are visited
    // in this same walk.
    size_t position = 0;
    while (position < m_immediateLane.size()) {
        const std::shared_ptr<Message> msg = m_immediateLane[position];
        msg->updated(dt);
        if (!msg->is_Finished()) {
            ++position;
            continue;
        }
        handlerMessage(msg);
        removeFrom(m_immediateLane, position, msg.get());
        QLOG("IMMEDIA SIZE %d", static_cast<int>(m_immediateLane.size()));
    }
}

void HandlerMessage::updateMainLane(float dt, const Message* frontBeforeUpdate) {
    if (m_mainLane.empty() || m_mainLane.front().get() != frontBeforeUpdate) return;
    const std::shared_ptr<Message> msg = m_mainLane.front();
    msg->updated(dt);
    if (!msg->is_Finished()) return;
    handlerMessage(msg);
    removeFrom(m_mainLane, 0, msg.get());
}

bool HandlerMessage::removeFrom(std::vector<std::shared_ptr<Message>>& lane, size_t position, const Message* msg) {
    // Only cleanup() changes a lane during a dispatch; then the message may be gone already and
    // the lane may hold newer messages that must not be lost.
    if (position < lane.size() && lane[position].get() == msg) {
        lane.erase(lane.begin() + static_cast<std::ptrdiff_t>(position));
        return true;
    }
    auto it = std::find_if(lane.begin(), lane.end(), [msg](const auto& entry) { return entry.get() == msg; });
    if (it == lane.end()) return false;
    lane.erase(it);
    return true;
}

int HandlerMessage::getCurMsgId() const { return m_mainLane.empty() ? -1 : m_mainLane.front()->getMsgId(); }

void HandlerMessage::cleanup() {
    m_mainLane.clear();
    m_immediateLane.clear();
}

void HandlerMessage::setTimeout(std::function<void()> fn, long double seconds) {
    m_timer.setTimeout(seconds, std::move(fn));
}

void HandlerMessage::setInterval(std::function<void()> fn, long double seconds) {
    m_timer.setInterval(seconds, std::move(fn));
}

void HandlerMessage::handlerMessage(const std::shared_ptr<Message>& msg) const {
    if (m_handler) {
        m_handler->doMessage(msg);
    } else if (g_observers) {
        g_observers->notify(kUnhandledMessageEvent, msg);
    }
}

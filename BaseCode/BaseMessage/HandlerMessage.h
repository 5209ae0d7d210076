#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "BaseMessage/AsyncTimer.h"
#include "BaseMessage/IHandlerMessage.h"
#include "BaseMessage/Message.h"

// The timed message queue, advanced once per frame.
// Main lane: strictly sequential, only the front counts down, at most one dispatch per frame.
// Immediate lane: every message counts down at once, all that fall due are dispatched.
// Main thread only; handlers may post to either lane while being called.
class HandlerMessage {
public:
    static std::unique_ptr<HandlerMessage> create(const std::shared_ptr<IHandlerMessage>& handler);
    explicit HandlerMessage(const std::shared_ptr<IHandlerMessage>& handler);
    virtual ~HandlerMessage();

    void addMessage(int id, float seconds, const std::shared_ptr<void>& payload);
    void addMessage(int id, const std::shared_ptr<void>& payload);
    void addMessageByFrame(int id, int frames, const std::shared_ptr<void>& payload);
    void addMessageByFrame(int id, const std::shared_ptr<void>& payload);
    void addImmediateMessage(int id, float seconds, const std::shared_ptr<void>& payload);
    void addImmediateMessage(int id, const std::shared_ptr<void>& payload);
    void addImmediateMessageByFrame(int id, int frames, const std::shared_ptr<void>& payload);

    void update(float dt);
    // The main lane's front identifier, -1 when the main lane is empty.
    int getCurMsgId() const;
    // Drops every waiting message of both lanes without dispatching it.
    void cleanup();

    void setTimeout(std::function<void()> fn, long double seconds);
    void setInterval(std::function<void()> fn, long double seconds);

    void handlerMessage(const std::shared_ptr<Message>& msg) const;

    size_t mainLaneSize() const { return m_mainLane.size(); }
    size_t immediateLaneSize() const { return m_immediateLane.size(); }
    tk1::AsyncTimer<long double>& timer() { return m_timer; }

private:
    void updateImmediateLane(float dt);
    void updateMainLane(float dt, const Message* frontBeforeUpdate);
    static bool removeFrom(std::vector<std::shared_ptr<Message>>& lane, size_t position, const Message* msg);

    std::vector<std::shared_ptr<Message>> m_mainLane;
    std::vector<std::shared_ptr<Message>> m_immediateLane;
    std::shared_ptr<IHandlerMessage> m_handler;
    tk1::AsyncTimer<long double> m_timer;
};

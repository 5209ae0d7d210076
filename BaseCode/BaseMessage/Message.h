#pragma once
#include <memory>

#include "BaseMessage/IMessga.h"

// One queued message: an identifier, a shared payload and a delay in seconds or in frames.
// Frame mode when frames is 1 or more, seconds mode otherwise.
class Message final : private IMessga {
public:
    static std::shared_ptr<Message> create(int id, float seconds, const std::shared_ptr<void>& payload);
    static std::shared_ptr<Message> createByFrame(int id, int frames, const std::shared_ptr<void>& payload);

    void updated(float dt) override;
    bool is_Finished() const override { return m_finished; }
    int getMsgId() const { return m_msgId; }
    const std::shared_ptr<void>& getPayload() const { return m_payload; }

private:
    struct Token {
        explicit Token() = default;
    };

public:
    Message(Token, int id, float seconds, int frames, const std::shared_ptr<void>& payload);

private:
    bool m_finished = false;
    float m_elapsed = 0.0f;
    float m_delay = 0.0f;
    int m_frames = 0;
    int m_msgId = 0;
    std::shared_ptr<void> m_payload;
};

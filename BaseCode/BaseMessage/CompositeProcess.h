#pragma once
#include <memory>

#include "BaseMessage/BaseAction.h"
#include "BaseMessage/Process.h"

// Waits `duration` seconds of frame time, then announces its action to the observers of event 1.
class CompositeProcess final : public Process {
public:
    static constexpr int kFinishedEvent = 1;

    static std::shared_ptr<CompositeProcess> create(int id, float duration, std::shared_ptr<void> payload);
    CompositeProcess(int id, float duration, std::shared_ptr<void> payload);

    void update(float dt) override;
    float elapsed() const { return m_elapsed; }
    const std::shared_ptr<BaseAction>& action() const { return m_action; }

private:
    float m_elapsed = 0.0f;
    float m_duration = 0.0f;
    std::shared_ptr<BaseAction> m_action;
};

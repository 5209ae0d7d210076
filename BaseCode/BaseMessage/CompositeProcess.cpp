/*
 * Adds up frame time until the duration is reached, then marks itself finished and notifies; a
 * duration of 0 ends on the first update.
 */
#include "BaseMessage/CompositeProcess.h"

#include "BaseMessage/Subject.h"
#include "Engine/FrameworkGlobals.h"

std::shared_ptr<CompositeProcess> CompositeProcess::create(int id, float duration, std::shared_ptr<void> payload) {
    return std::make_shared<CompositeProcess>(id, duration, std::move(payload));
}

CompositeProcess::CompositeProcess(int id, float duration, std::shared_ptr<void> payload)
    : m_duration(duration), m_action(BaseAction::create(id, std::move(payload))) {}

void CompositeProcess::update(float dt) {
    m_elapsed += dt;
    if (m_elapsed < m_duration) return;
    // Finishing comes first, so observers already see isFinished() as true.
    finish();
    if (g_observers) g_observers->notify(kFinishedEvent, m_action);
}

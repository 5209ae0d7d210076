/*
 * Plays one inner action several times by mapping overall progress to a round and a position
 * within it. The inner action is retained, and restarted for each round, so relative moves add up.
 */
#include "engine/actions/Repeat.h"

#include <cmath>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new Repeat();
    return autoreleaseIfInitialised(repeat, repeat->initWithAction(action, times));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    action->retain();
    m_inner = action;
    m_times = times;
    return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    if (m_inner) m_inner->release();
}

Repeat* Repeat::clone() const { return create(m_inner->clone(), m_times); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* opposite = m_inner->reverse();
    return opposite ? create(opposite, m_times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    // After the last round update has already stopped the inner action.
    if (m_completed < m_times) m_inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const float single = m_inner->getDuration();
    const float now = t * getDuration();
    // At the end, or for an instant inner action, all rounds are due; the small addition keeps
    // rounding from delaying a finished round.
    const unsigned reached =
        (t >= 1.0f || single <= 0.0f) ? m_times : static_cast<unsigned>(std::floor(now / single + 1e-5f));
    while (m_target && m_completed < m_times && m_completed < reached) {
        m_inner->update(1.0f);
        m_inner->stop();
        ++m_completed;
        if (m_completed < m_times && m_target) m_inner->startWithTarget(m_target);
    }
    // With 3 rounds of 2 at t 0.75, now is 4.5: two rounds are complete and the third gets 0.25.
    if (m_target && m_completed < m_times) m_inner->update((now - single * static_cast<float>(m_completed)) / single);
}

}  // namespace engine

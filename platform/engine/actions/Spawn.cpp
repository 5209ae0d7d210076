/*
 * Runs retained actions side by side, converting shared time into progress for each. An action
 * shorter than the longest is finished and stopped early, and m_finished keeps it from being
 * updated or stopped again.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    return autoreleaseIfInitialised(spawn, spawn->initWithVector(actions));
}

bool Spawn::initWithVector(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        m_actions.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    // Sized after null entries are skipped, so its indexes match m_actions.
    m_finished.assign(m_actions.size(), false);
    return ActionInterval::initWithDuration(longest);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : m_actions) action->release();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : m_actions) copies.push_back(action->clone());
    return createWithVector(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : m_actions) {
        FiniteTimeAction* opposite = action->reverse();
        // One irreversible action makes the whole group irreversible.
        if (!opposite) return nullptr;
        reversed.push_back(opposite);
    }
    return createWithVector(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Clears the marks of an earlier run so that the group can be repeated.
    m_finished.assign(m_actions.size(), false);
    for (FiniteTimeAction* action : m_actions) action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_finished[i]) m_actions[i]->stop();
        m_finished[i] = true;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float now = t * getDuration();
    for (size_t i = 0; i < m_actions.size() && m_target; ++i) {
        if (m_finished[i]) continue;
        const float duration = m_actions[i]->getDuration();
        // With durations 1 and 2 at t 0.75, now is 1.5: the first gets 1 and the second 0.75.
        // Instant actions get 1 at once, avoiding a division by zero.
        const float local = (t >= 1.0f || duration <= 0.0f) ? 1.0f : std::min(1.0f, now / duration);
        m_actions[i]->update(local);
        // The update may have stopped this group, which marks its actions finished; checking again
        // avoids a second stop.
        if (local >= 1.0f && !m_finished[i]) {
            m_finished[i] = true;
            m_actions[i]->stop();
        }
    }
}

}  // namespace engine

/*
 * Plays retained actions in order by turning overall progress into time and comparing it with
 * stored start times. An action is started only when its turn comes, so it reads the target as its
 * predecessors left it.
 */
#include "engine/actions/Sequence.h"

namespace engine {
namespace {
// Absorbs float rounding, so an action ending right now is not held over to the next update.
constexpr float kTolerance = 1e-5f;
}  // namespace

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    return autoreleaseIfInitialised(sequence, sequence->initWithVector(actions));
}

bool Sequence::initWithVector(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        m_actions.push_back(action);
        // Start time is the sum of earlier durations: 1, 0, 2 gives 0, 1, 1.
        m_starts.push_back(total);
        total += action->getDuration();
    }
    return ActionInterval::initWithDuration(total);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : m_actions) action->release();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : m_actions) copies.push_back(action->clone());
    return createWithVector(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        FiniteTimeAction* action = (*it)->reverse();
        // One irreversible action, such as a MoveTo, makes the whole sequence irreversible.
        if (!action) return nullptr;
        reversed.push_back(action);
    }
    return createWithVector(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_next = 0;
    m_nextStarted = false;
}

void Sequence::stop() {
    // Later actions have not been started and earlier ones are already stopped.
    if (m_nextStarted && m_next < m_actions.size()) m_actions[m_next]->stop();
    m_nextStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const float now = t * getDuration();
    while (m_target && m_next < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_next];
        const float start = m_starts[m_next];
        const float duration = action->getDuration();
        if (!m_nextStarted) {
            action->startWithTarget(m_target);
            m_nextStarted = true;
        }
        // One update can finish several actions, so a long frame skips none; t of 1 finishes the
        // rest regardless of rounding.
        if (t >= 1.0f || now + kTolerance >= start + duration) {
            action->update(1.0f);
            // The update may have stopped this sequence (its target went).
            if (m_nextStarted) action->stop();
            m_nextStarted = false;
            ++m_next;
            continue;
        }
        // With durations 1, 0, 2 and now at 1.5, the third gets 0.25.
        action->update(duration > 0.0f ? (now - start) / duration : 1.0f);
        break;
    }
}

}  // namespace engine

/*
 * Holds a retained inner action and counts its rounds; the total duration is the inner duration
 * times the count.
 */
#pragma once
#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action a number of times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool initWithAction(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Repeat() = default;

private:
    FiniteTimeAction* m_inner = nullptr;
    unsigned m_times = 0;
    // Rounds finished since the last start; while below m_times, the inner action is the one
    // running.
    unsigned m_completed = 0;
};

}  // namespace engine

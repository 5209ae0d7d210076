/*
 * Wraps an interval action that has no last round; it needs step, isDone and getElapsed from the
 * inner action.
 */
#pragma once
#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action again and again until stopped.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

protected:
    RepeatForever() = default;

private:
    // Retained at initialisation and released in the destructor; stays null if initialisation was
    // given null.
    ActionInterval* m_inner = nullptr;
};

}  // namespace engine

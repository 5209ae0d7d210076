/*
 * Wraps a function as an instant action that calls it from update; reverse returns a clone, so the
 * reversed action makes the same call.
 */
#pragma once
#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }
    void update(float t) override;

protected:
    CallFunc() = default;

private:
    std::function<void()> m_function;
};

}  // namespace engine

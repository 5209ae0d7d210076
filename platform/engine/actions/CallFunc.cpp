#include "engine/actions/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->m_function = std::move(function);
    return autoreleaseIfInitialised(action, true);
}

CallFunc* CallFunc::clone() const { return create(m_function); }

void CallFunc::update(float) {
    // A copy: the call may end this action's life.
    if (auto function = m_function) function();
}

}  // namespace engine

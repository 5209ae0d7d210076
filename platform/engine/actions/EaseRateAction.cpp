/*
 * Stores the exponent, then leaves checking and retaining the inner action to ActionEase.
 */
#include "engine/actions/EaseRateAction.h"

namespace engine {

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    m_rate = rate;
    return ActionEase::initWithAction(action);
}

}  // namespace engine

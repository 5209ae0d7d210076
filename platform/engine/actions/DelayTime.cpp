/*
 * A delay is nothing but its duration, so clone and reverse both build an unstarted one of the
 * same length.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    return autoreleaseIfInitialised(action, action->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const { return create(getDuration()); }

DelayTime* DelayTime::reverse() const { return create(getDuration()); }

}  // namespace engine

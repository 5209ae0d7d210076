/*
 * Makes touch listeners and answers whether one holds a touch. EventDispatcher fills and empties
 * m_claimed; touches are compared by address, not id.
 */
#include "engine/input/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    return autoreleaseIfInitialised(listener, true);
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(m_claimed.begin(), m_claimed.end(), touch) != m_claimed.end();
}

}  // namespace engine

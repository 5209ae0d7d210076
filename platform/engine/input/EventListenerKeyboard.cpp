/*
 * Makes keyboard listeners with no handlers set and returns them through autoreleaseIfInitialised.
 */
#include "engine/input/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    return autoreleaseIfInitialised(listener, true);
}

}  // namespace engine

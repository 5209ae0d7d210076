/*
 * Creates a plain component and autoreleases it if init succeeds.
 */
#include "engine/scene/Component.h"

namespace engine {

Component* Component::create() {
    auto* component = new Component();
    return autoreleaseIfInitialised(component, component->init());
}

}  // namespace engine

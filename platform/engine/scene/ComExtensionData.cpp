/*
 * Creates the autoreleased component and gives it COMPONENT_NAME as its name during init.
 */
#include "engine/scene/ComExtensionData.h"

namespace engine {

ComExtensionData* ComExtensionData::create() {
    auto* data = new ComExtensionData();
    return autoreleaseIfInitialised(data, data->init());
}

bool ComExtensionData::init() {
    setName(COMPONENT_NAME);
    return true;
}

}  // namespace engine

/*
 * Carries a copy of one node's layout settings as a component named COMPONENT_NAME.
 */
#include "engine/ui/LayoutComponent.h"

namespace engine {

LayoutComponent* LayoutComponent::create(const LayoutSpec& layout) {
    auto* component = new LayoutComponent();
    component->setName(COMPONENT_NAME);
    component->m_layout = layout;
    return autoreleaseIfInitialised(component, component->init());
}

}  // namespace engine

#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/ScreenNodeDescription.h"

namespace engine {

// The relative layout settings a node brought from its screen file; the layout pass reads them.
class LayoutComponent : public Component {
public:
    static constexpr const char* COMPONENT_NAME = "LayoutComponent";

    static LayoutComponent* create(const LayoutSpec& layout);
    const LayoutSpec& getLayout() const { return m_layout; }
    void setLayout(const LayoutSpec& layout) { m_layout = layout; }

protected:
    LayoutComponent() = default;

private:
    LayoutSpec m_layout;
};

}  // namespace engine

#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {

// The editor's custom property of a node: a free text that screens interpret.
class ComExtensionData : public Component {
public:
    static constexpr const char* COMPONENT_NAME = "ComExtensionData";

    static ComExtensionData* create();
    bool init() override;

    const std::string& getCustomProperty() const { return m_customProperty; }
    void setCustomProperty(const std::string& text) { m_customProperty = text; }

protected:
    ComExtensionData() = default;

private:
    std::string m_customProperty;
};

}  // namespace engine

#pragma once
#include "engine/scene/Node.h"

namespace engine {

// The root of what is on stage; as big as the visible area.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine

#pragma once
#include "engine/scene/Layer.h"

namespace engine {
class FiniteTimeAction;
}

// Shows a node above everything in a parent for a while, then goes.
class NodeToast : public engine::Layer {
public:
    static constexpr int kNoTag = -1;

    // Null when parent or node is missing, or when tag is not -1 and parent already has a
    // child with that tag (one toast per tag). Missing actions are fades of 0.5 s; a duration
    // of 0 or less stands for 3 s.
    static NodeToast* create(engine::Node* parent, engine::Node* node, int tag, float duration,
                             engine::FiniteTimeAction* inAction = nullptr,
                             engine::FiniteTimeAction* outAction = nullptr);

protected:
    NodeToast() = default;
};

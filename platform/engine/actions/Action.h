#pragma once
#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager steps running actions once
// per frame; an action added during a frame takes its first step in the next one.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh, autoreleased copy (not started).
    virtual Action* clone() const = 0;
    // The opposite action, autoreleased; null when there is none.
    virtual Action* reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t, 0 to 1.
    virtual void update(float t);
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;

private:
    int m_tag = INVALID_TAG;
};

}  // namespace engine

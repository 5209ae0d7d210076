#pragma once
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// A named piece of data or behaviour attached to a node (the node retains it).
class Component : public Ref {
public:
    static Component* create();
    virtual bool init() { return true; }

    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    Node* getOwner() const { return m_owner; }
    void setOwner(Node* owner) { m_owner = owner; }

    virtual void onAdd() {}
    virtual void onRemove() {}

protected:
    Component() = default;

private:
    std::string m_name;
    Node* m_owner = nullptr;
};

}  // namespace engine

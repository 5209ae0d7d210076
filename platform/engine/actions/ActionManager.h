#pragma once
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node, once per frame (the director schedules it). Actions are
// retained while they run; targets are not (a node stops its actions when it goes).
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target) { m_paused.insert(target); }
    void resumeTarget(const Node* target) { m_paused.erase(target); }
    bool isTargetPaused(const Node* target) const { return m_paused.count(target) != 0; }

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;        // null once the target's actions were all removed
        std::vector<Action*> actions;  // null slots were removed during an update
    };
    Element* find(const Node* target) const;
    void removeAt(Element& element, size_t index);
    void purge();

    std::vector<std::unique_ptr<Element>> m_elements;
    std::unordered_map<const Node*, Element*> m_index;
    std::unordered_set<const Node*> m_paused;
    bool m_updating = false;
};

}  // namespace engine

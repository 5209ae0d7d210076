/*
 * Keeps one Element per target, found through m_index, and steps the actions of targets that
 * aren't paused. A step may add or remove actions, so while m_updating is set removals only null a
 * slot or a target. After the pass, purge compacts the lists and rebuilds the index. An action is
 * retained from addAction until its removal.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    for (auto& element : m_elements)
        for (Action* action : element->actions)
            if (action) action->release();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        // Each Element has its own allocation, so pointers held by m_index and update survive
        // growth of the vector.
        m_elements.push_back(std::make_unique<Element>());
        element = m_elements.back().get();
        element->target = target;
        m_index[target] = element;
    }
    // A repeated add returns before retain, which keeps one reference per list entry.
    if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) return;
    action->retain();
    element->actions.push_back(action);
    if (paused) pauseTarget(target);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element& element, size_t index) {
    Action* action = element.actions[index];
    if (!action) return;
    // update walks by index, so erasing during it would shift the next action into a slot already
    // visited and skip its step.
    if (m_updating)
        element.actions[index] = nullptr;
    else
        element.actions.erase(element.actions.begin() + static_cast<long>(index));
    // stop comes first because release may destroy the action.
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // This is the node the action was started with, and so its key in the index; stop and
    // setTarget leave it alone.
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it != element->actions.end()) removeAt(*element, static_cast<size_t>(it - element->actions.begin()));
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    Element* element = find(target);
    if (!element) return;
    // Only the first action with the tag goes; others with the same tag keep running.
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            removeAt(*element, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Element* element = find(target);
    if (!element) return;
    // Unindexed before any stop runs, so an action added for this target from within a stop gets a
    // new Element.
    m_index.erase(target);
    std::vector<Action*> actions;
    // The list moves to a local because purge destroys the Element before the loop below uses the
    // actions.
    actions.swap(element->actions);
    element->target = nullptr;
    if (!m_updating) purge();
    for (Action* action : actions) {
        if (!action) continue;
        action->stop();
        action->release();
    }
}

void ActionManager::removeAllActions() {
    std::vector<const Node*> targets;
    // Targets are copied out first, since each removal may purge m_elements and would invalidate
    // an iterator over it.
    for (auto& element : m_elements)
        if (element->target) targets.push_back(element->target);
    for (const Node* target : targets) removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* element = find(target))
        for (Action* action : element->actions)
            if (action && action->getTag() == tag) return action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return static_cast<size_t>(
        std::count_if(element->actions.begin(), element->actions.end(), [](Action* a) { return a != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (auto& element : m_elements) count += getNumberOfRunningActionsInTarget(element->target);
    return count;
}

void ActionManager::update(float dt) {
    m_updating = true;
    // Elements appended during the pass lie beyond this count and wait for the next update;
    // actionCount does the same for actions.
    const size_t elementCount = m_elements.size();
    for (size_t e = 0; e < elementCount; ++e) {
        Element* element = m_elements[e].get();
        if (!element->target || isTargetPaused(element->target)) continue;
        // Kept alive while its actions run: one of them may remove it from the tree.
        RefPtr<Node> target(element->target);
        const size_t actionCount = element->actions.size();
        for (size_t i = 0; i < actionCount && i < element->actions.size(); ++i) {
            Action* action = element->actions[i];
            if (!action) continue;
            // Holds a reference across the step, which may remove the action and drop the
            // manager's own.
            RefPtr<Action> running(action);
            action->step(dt);
            // The step may have nulled this slot or emptied the list, so the slot is compared
            // again before a finished action is removed.
            if (i < element->actions.size() && element->actions[i] == action && action->isDone()) removeAt(*element, i);
            // A step can also remove or pause the whole target, which ends its turn at once.
            if (!element->target || isTargetPaused(element->target)) break;
        }
    }
    m_updating = false;
    purge();
}

void ActionManager::purge() {
    // Nulls go first, so that a list holding nothing else counts as empty below.
    for (auto& element : m_elements) std::erase(element->actions, nullptr);
    std::erase_if(m_elements, [](const std::unique_ptr<Element>& element) {
        return element->target == nullptr || element->actions.empty();
    });
    m_index.clear();
    for (auto& element : m_elements) m_index[element->target] = element.get();
}

}  // namespace engine

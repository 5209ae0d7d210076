/*
 * Delivers touches, keys and typed text to registered listeners in priority order. Each dispatch
 * takes a delivery order, cached per listener type and rebuilt when the listeners, the running
 * scene or the node tree change, and walks it until the event is stopped or swallowed. A touch is
 * tracked from began to ended or cancelled, and only listeners that claimed it at the start hear
 * the rest. Handlers may add or remove listeners meanwhile, because a dispatch holds its own
 * reference to the order it walks.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
// Drawing order of every node of the tree: later = nearer the front.
void numberInDrawingOrder(Node* node, std::unordered_map<const Node*, size_t>& order) {
    // Children with negative z are numbered before the node itself, the others after it. For leaf
    // children with z -1, 0 and 2 the numbers are 0 for the first, 1 for the node, then 2 and 3.
    // The first loop stops at the first child that is not negative, so the children have to be
    // sorted by z.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawingOrder(children[i], order);
    // The size is evaluated before the new entry is inserted, so numbering starts at 0 without
    // gaps.
    order[node] = order.size();
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order);
}

// Registered, enabled, and on the stage if it belongs to a node: a node that left the stage
// during a dispatch hears no more of it.
bool isListening(const EventListener& listener) {
    // Asked again before each call, since an earlier handler in the same dispatch may have removed
    // or disabled this listener.
    if (!listener.isRegistered() || !listener.isEnabled()) return false;
    const Node* node = listener.getAssociatedNode();
    return !node || node->isRunning();
}
}  // namespace

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addListener(EventListener* listener) {
    // This reference belongs to m_listeners; each way of removing a listener releases it.
    listener->retain();
    listener->m_registered = true;
    listener->m_order = ++m_nextOrder;
    m_listeners.push_back(listener);
    forgetOrders();
}

void EventDispatcher::forgetOrders() {
    // Resetting drops only the cache's share; a dispatch in progress keeps walking the order it
    // took.
    for (CachedOrder& cached : m_orders) cached.listeners.reset();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener that is already registered is ignored, so it is listed and retained only once.
    if (!listener || !node || listener->m_registered) return;
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->m_registered) return;
    listener->m_node = nullptr;
    // Priority 0 is stored as 1, which puts it behind the node listeners; negative priorities go
    // ahead of them.
    listener->m_fixedPriority = priority == 0 ? 1 : priority;
    addListener(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) return;
    m_listeners.erase(it);
    listener->m_registered = false;
    forgetOrders();
    // Released last, because this may delete the listener.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    // Collected first and released after the list is consistent again, as a release may run
    // destructors that come back to this dispatcher.
    std::vector<EventListener*> removed;
    std::erase_if(m_listeners, [&](EventListener* listener) {
        if (listener->m_node != node) return false;
        removed.push_back(listener);
        return true;
    });
    if (!removed.empty()) forgetOrders();
    for (EventListener* listener : removed) {
        listener->m_registered = false;
        listener->release();
    }
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> removed;
    // The member list is empty before the first release, so code run by a release finds nothing
    // left to remove.
    removed.swap(m_listeners);
    forgetOrders();
    for (EventListener* listener : removed) {
        listener->m_registered = false;
        listener->release();
    }
}

std::shared_ptr<const EventDispatcher::Order> EventDispatcher::deliveryOrder(EventListener::Type type) {
    CachedOrder& cached = m_orders.at(static_cast<size_t>(type));
    const Node* scene = Director::getInstance()->getRunningScene();
    const unsigned long long generation = Node::getTreeGeneration();
    // The cache holds only for the same scene and tree generation; adding or removing a listener
    // empties it through forgetOrders().
    if (!cached.listeners || cached.scene != scene || cached.treeGeneration != generation) {
        cached.listeners = std::make_shared<const Order>(buildOrder(type));
        cached.scene = scene;
        cached.treeGeneration = generation;
    }
    return cached.listeners;
}

EventDispatcher::Order EventDispatcher::buildOrder(EventListener::Type type) const {
    std::unordered_map<const Node*, size_t> order;
    if (Scene* scene = Director::getInstance()->getRunningScene()) numberInDrawingOrder(scene, order);
    struct Entry {
        EventListener* listener;
        int band;        // 0: fixed below zero, 1: node listeners, 2: fixed above zero
        long long rank;  // within the band, smaller first
    };
    std::vector<Entry> entries;
    for (EventListener* listener : m_listeners) {
        if (listener->getType() != type) continue;
        if (Node* node = listener->m_node) {
            // Whether the node is on the stage and the listener enabled is asked at delivery.
            auto it = order.find(node);
            // A node outside the running scene has no place in the drawing order, so its listeners
            // are left out until a rebuild finds it there.
            if (it == order.end()) continue;
            // Negated so that the front comes first: a node drawn as number 7 gets rank -7 and
            // sorts ahead of number 3 with rank -3.
            entries.push_back({listener, 1, -static_cast<long long>(it->second)});
        } else {
            entries.push_back({listener, listener->m_fixedPriority < 0 ? 0 : 2, listener->m_fixedPriority});
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.band != b.band) return a.band < b.band;
        if (a.rank != b.rank) return a.rank < b.rank;
        // Several listeners on one node, or one priority: the later registered goes first.
        return a.listener->m_order > b.listener->m_order;
    });
    Order result;
    result.reserve(entries.size());
    // Each entry becomes a counted reference, so a listener removed during a dispatch stays alive
    // until the order is dropped.
    for (const Entry& entry : entries) result.emplace_back(entry.listener);
    return result;
}

RefPtr<Touch> EventDispatcher::trackTouch(EventTouch::EventCode code, int touchId, const Vec2& location) {
    if (code == EventTouch::EventCode::BEGAN) {
        // A began without an end (lost release) replaces the old touch.
        if (m_touches.count(touchId)) dispatchTouch(EventTouch::EventCode::CANCELLED, touchId, location);
        auto* fresh = new Touch(touchId, location);
        // The new object's own reference plus this one make two; the release leaves the RefPtr as
        // sole owner.
        RefPtr<Touch> touch(fresh);
        fresh->release();
        m_touches[touchId] = touch;
        return touch;
    }
    auto it = m_touches.find(touchId);
    // A move or end without a tracked began yields an empty pointer, and dispatchTouch() then does
    // nothing.
    if (it == m_touches.end()) return {};
    RefPtr<Touch> touch = it->second;
    touch->moveTo(location);
    // The local reference keeps the touch alive for the handlers after it leaves the map.
    if (code != EventTouch::EventCode::MOVED) m_touches.erase(it);
    return touch;
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, int touchId, const Vec2& location) {
    const RefPtr<Touch> touch = trackTouch(code, touchId, location);
    if (!touch) return;
    EventTouch event(code, touch.get());
    const std::shared_ptr<const Order> order = deliveryOrder(EventListener::Type::TOUCH_ONE_BY_ONE);
    for (const RefPtr<EventListener>& entry : *order) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.get());
        if (!isListening(*listener)) continue;
        event.setCurrentTarget(listener->getAssociatedNode());
        const bool claimed = code == EventTouch::EventCode::BEGAN ? offerTouch(*listener, touch.get(), event)
                                                                  : continueTouch(*listener, touch.get(), event);
        // A claim alone does not end the walk: a listener that does not swallow lets those behind
        // it have the touch too.
        if (event.isStopped() || (claimed && listener->isSwallowTouches())) break;
    }
    // Claims of listeners that were skipped (their node left the stage) go with the touch.
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED)
        for (EventListener* listener : m_listeners)
            if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
                std::erase(static_cast<EventListenerTouchOneByOne*>(listener)->m_claimed, touch.get());
}

bool EventDispatcher::offerTouch(EventListenerTouchOneByOne& listener, Touch* touch, EventTouch& event) {
    // Where a clipping ancestor hides the node, the player sees nothing of it to touch.
    if (Node* node = listener.getAssociatedNode(); node && node->isHiddenByAncestorsAt(touch->getLocation()))
        return false;
    // While the dispatcher is disabled the touch is still tracked, but nobody can claim it, so its
    // later moves reach no handler either.
    if (!m_enabled || !listener.onTouchBegan || !listener.onTouchBegan(touch, &event)) return false;
    listener.m_claimed.push_back(touch);
    return true;
}

bool EventDispatcher::continueTouch(EventListenerTouchOneByOne& listener, Touch* touch, EventTouch& event) {
    if (!listener.hasClaimed(touch)) return false;
    const EventTouch::EventCode code = event.getEventCode();
    // The claim goes before the handler runs and even when the dispatcher is disabled, so an ended
    // touch is never left claimed.
    if (code != EventTouch::EventCode::MOVED) std::erase(listener.m_claimed, touch);
    auto& handler = code == EventTouch::EventCode::MOVED   ? listener.onTouchMoved
                    : code == EventTouch::EventCode::ENDED ? listener.onTouchEnded
                                                           : listener.onTouchCancelled;
    // A missing handler still counts as claimed, so a swallowing listener keeps the touch from
    // those behind it.
    if (m_enabled && handler) handler(touch, &event);
    return true;
}

void EventDispatcher::cancelAllTouches() {
    // Copied first, because each cancel erases its touch from m_touches, which would upset a loop
    // over the map.
    std::vector<std::pair<int, Vec2>> active;
    for (auto& [id, touch] : m_touches) active.emplace_back(id, touch->getLocation());
    for (auto& [id, location] : active) dispatchTouch(EventTouch::EventCode::CANCELLED, id, location);
}

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode key, bool pressed) {
    EventKeyboard event(key, pressed);
    deliverKey(event);
}

void EventDispatcher::dispatchKeyAt(EventKeyboard::KeyCode key, bool pressed, const Vec2& location) {
    EventKeyboard event(key, pressed, location);
    deliverKey(event);
}

void EventDispatcher::deliverKey(EventKeyboard& event) {
    if (!m_enabled) return;
    const EventKeyboard::KeyCode key = event.getKeyCode();
    const bool pressed = event.isPressed();
    // Held for the whole loop, so a handler that changes listeners or scene cannot free the
    // entries being walked.
    const std::shared_ptr<const Order> order = deliveryOrder(EventListener::Type::KEYBOARD);
    for (const RefPtr<EventListener>& entry : *order) {
        auto* listener = static_cast<EventListenerKeyboard*>(entry.get());
        if (!isListening(*listener)) continue;
        event.setCurrentTarget(listener->getAssociatedNode());
        auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) handler(key, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTextInput(const std::string& text) {
    if (!m_enabled || text.empty()) return;
    // Text travels as a keyboard event without a key, so it follows the same order and stopping
    // rules as key presses.
    EventKeyboard event(EventKeyboard::KeyCode::KEY_NONE, true);
    const std::shared_ptr<const Order> order = deliveryOrder(EventListener::Type::KEYBOARD);
    for (const RefPtr<EventListener>& entry : *order) {
        auto* listener = static_cast<EventListenerKeyboard*>(entry.get());
        if (!isListening(*listener) || !listener->onTextInput) continue;
        event.setCurrentTarget(listener->getAssociatedNode());
        listener->onTextInput(text, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine

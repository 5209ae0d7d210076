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
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawingOrder(children[i], order);
    order[node] = order.size();
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order);
}
}  // namespace

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->m_registered = true;
    listener->m_order = ++m_nextOrder;
    m_listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->m_registered) return;
    listener->m_node = node;
    listener->m_fixedPriority = 0;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener || listener->m_registered) return;
    listener->m_node = nullptr;
    listener->m_fixedPriority = priority == 0 ? 1 : priority;
    addListener(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) return;
    m_listeners.erase(it);
    listener->m_registered = false;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    std::vector<EventListener*> removed;
    std::erase_if(m_listeners, [&](EventListener* listener) {
        if (listener->m_node != node) return false;
        removed.push_back(listener);
        return true;
    });
    for (EventListener* listener : removed) {
        listener->m_registered = false;
        listener->release();
    }
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> removed;
    removed.swap(m_listeners);
    for (EventListener* listener : removed) {
        listener->m_registered = false;
        listener->release();
    }
}

std::vector<RefPtr<EventListener>> EventDispatcher::deliveryOrder(int type) const {
    std::unordered_map<const Node*, size_t> order;
    if (Scene* scene = Director::getInstance()->getRunningScene()) numberInDrawingOrder(scene, order);
    struct Entry {
        EventListener* listener;
        int band;        // 0: fixed below zero, 1: node listeners, 2: fixed above zero
        long long rank;  // within the band, smaller first
    };
    std::vector<Entry> entries;
    for (EventListener* listener : m_listeners) {
        if (static_cast<int>(listener->getType()) != type || !listener->isEnabled()) continue;
        if (Node* node = listener->m_node) {
            auto it = order.find(node);
            if (it == order.end() || !node->isRunning()) continue;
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
    std::vector<RefPtr<EventListener>> result;
    result.reserve(entries.size());
    for (const Entry& entry : entries) result.emplace_back(entry.listener);
    return result;
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, int touchId, const Vec2& location) {
    RefPtr<Touch> touch;
    if (code == EventTouch::EventCode::BEGAN) {
        // A began without an end (lost release) replaces the old touch.
        if (m_touches.count(touchId)) dispatchTouch(EventTouch::EventCode::CANCELLED, touchId, location);
        auto* fresh = new Touch(touchId, location);
        touch = RefPtr<Touch>(fresh);
        fresh->release();
        m_touches[touchId] = touch;
    } else {
        auto it = m_touches.find(touchId);
        if (it == m_touches.end()) return;
        touch = it->second;
        touch->moveTo(location);
        if (code != EventTouch::EventCode::MOVED) m_touches.erase(it);
    }
    EventTouch event(code, touch.get());
    const bool finishing = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    for (RefPtr<EventListener>& entry : deliveryOrder(static_cast<int>(EventListener::Type::TOUCH_ONE_BY_ONE))) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.get());
        if (!listener->isRegistered()) continue;
        // A node that left the stage during this dispatch hears no more of it.
        if (Node* node = listener->getAssociatedNode(); node && !node->isRunning()) continue;
        event.setCurrentTarget(listener->getAssociatedNode());
        bool claimed = false;
        if (code == EventTouch::EventCode::BEGAN) {
            if (m_enabled && listener->onTouchBegan && listener->onTouchBegan(touch.get(), &event)) {
                listener->m_claimed.push_back(touch.get());
                claimed = true;
            }
        } else if (listener->hasClaimed(touch.get())) {
            claimed = true;
            if (finishing) std::erase(listener->m_claimed, touch.get());
            auto& handler = code == EventTouch::EventCode::MOVED   ? listener->onTouchMoved
                            : code == EventTouch::EventCode::ENDED ? listener->onTouchEnded
                                                                   : listener->onTouchCancelled;
            if (m_enabled && handler) handler(touch.get(), &event);
        }
        if (event.isStopped() || (claimed && listener->isSwallowTouches())) break;
    }
    // Claims of listeners that were skipped (their node left the stage) go with the touch.
    if (finishing)
        for (EventListener* listener : m_listeners)
            if (listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
                std::erase(static_cast<EventListenerTouchOneByOne*>(listener)->m_claimed, touch.get());
}

void EventDispatcher::cancelAllTouches() {
    std::vector<std::pair<int, Vec2>> active;
    for (auto& [id, touch] : m_touches) active.emplace_back(id, touch->getLocation());
    for (auto& [id, location] : active) dispatchTouch(EventTouch::EventCode::CANCELLED, id, location);
}

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode key, bool pressed) {
    if (!m_enabled) return;
    EventKeyboard event(key, pressed);
    for (RefPtr<EventListener>& entry : deliveryOrder(static_cast<int>(EventListener::Type::KEYBOARD))) {
        auto* listener = static_cast<EventListenerKeyboard*>(entry.get());
        if (!listener->isRegistered()) continue;
        if (Node* node = listener->getAssociatedNode(); node && !node->isRunning()) continue;
        event.setCurrentTarget(listener->getAssociatedNode());
        auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) handler(key, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTextInput(const std::string& text) {
    if (!m_enabled || text.empty()) return;
    EventKeyboard event(EventKeyboard::KeyCode::KEY_NONE, true);
    for (RefPtr<EventListener>& entry : deliveryOrder(static_cast<int>(EventListener::Type::KEYBOARD))) {
        auto* listener = static_cast<EventListenerKeyboard*>(entry.get());
        if (!listener->isRegistered() || !listener->onTextInput) continue;
        if (Node* node = listener->getAssociatedNode(); node && !node->isRunning()) continue;
        event.setCurrentTarget(listener->getAssociatedNode());
        listener->onTextInput(text, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine

#pragma once
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventTouch.h"
#include "engine/input/Touch.h"

namespace engine {

class EventListenerTouchOneByOne;
class Node;

// Delivers touches (design coordinates) and keys to listeners: fixed priorities below zero
// first, then node listeners from the front-most node of the running scene backwards, then
// fixed priorities above zero. Listeners are retained while registered. The order is worked
// out again only when listeners come or go, the running scene changes or the tree changes.
class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is reserved for node listeners; it is taken as 1.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    size_t getListenerCount() const { return m_listeners.size(); }

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Input from the platform.
    void dispatchTouch(EventTouch::EventCode code, int touchId, const Vec2& location);
    void dispatchTouchBegan(int touchId, const Vec2& location) {
        dispatchTouch(EventTouch::EventCode::BEGAN, touchId, location);
    }
    void dispatchTouchMoved(int touchId, const Vec2& location) {
        dispatchTouch(EventTouch::EventCode::MOVED, touchId, location);
    }
    void dispatchTouchEnded(int touchId, const Vec2& location) {
        dispatchTouch(EventTouch::EventCode::ENDED, touchId, location);
    }
    void dispatchTouchCancelled(int touchId, const Vec2& location) {
        dispatchTouch(EventTouch::EventCode::CANCELLED, touchId, location);
    }
    void dispatchKey(EventKeyboard::KeyCode key, bool pressed);
    // A key that happened at a place (a right click, in design coordinates).
    void dispatchKeyAt(EventKeyboard::KeyCode key, bool pressed, const Vec2& location);
    void dispatchTextInput(const std::string& text);
    // A text field being edited turns text input on: the platform then sends typed text, and
    // Backspace deletes instead of being the back key.
    void setTextInputActive(bool active) { m_textInputActive = active; }
    bool isTextInputActive() const { return m_textInputActive; }
    // Cancels every touch in progress (the window lost focus or went to the background).
    void cancelAllTouches();
    bool isTouchActive(int touchId) const { return m_touches.count(touchId) != 0; }

private:
    void deliverKey(EventKeyboard& event);
    using Order = std::vector<RefPtr<EventListener>>;
    struct CachedOrder {
        std::shared_ptr<const Order> listeners;
        unsigned long long treeGeneration = 0;
        const Node* scene = nullptr;
    };

    void addListener(EventListener* listener);
    void forgetOrders();
    // Listeners of one type in delivery order, retained: a walk holds on to the order it
    // started with while handlers add and remove listeners.
    std::shared_ptr<const Order> deliveryOrder(EventListener::Type type);
    Order buildOrder(EventListener::Type type) const;
    // The touch an event is about: a new one for a began, null for a phase of no known touch.
    RefPtr<Touch> trackTouch(EventTouch::EventCode code, int touchId, const Vec2& location);
    // Whether the listener claims (began) or had claimed (later phases) the touch.
    bool offerTouch(EventListenerTouchOneByOne& listener, Touch* touch, EventTouch& event);
    bool continueTouch(EventListenerTouchOneByOne& listener, Touch* touch, EventTouch& event);

    std::vector<EventListener*> m_listeners;
    std::array<CachedOrder, 2> m_orders;
    std::unordered_map<int, RefPtr<Touch>> m_touches;
    unsigned long long m_nextOrder = 0;
    bool m_enabled = true;
    bool m_textInputActive = false;
};

}  // namespace engine

/*
 * Turns raw touches into widget events and draws the parts a control is made of. Enabling touch
 * registers a listener whose callbacks lead to the virtual onTouch methods; these record the
 * position, update the highlight and report the phase through dispatchTouchEvent. A touch that
 * onTouchBegan accepts ends in either ENDED, followed by the click callback, or CANCELED. Size
 * changes, given or adapted, finish in onSizeChanged, where subclasses lay out their parts.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"

namespace engine {

Widget* Widget::create() {
    auto* widget = new Widget();
    return autoreleaseIfInitialised(widget, widget->init());
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

Widget::~Widget() {
    if (m_touchListener) {
        // Asks for an existing director only, so that a widget destroyed during shutdown does not
        // create a new one. The listener's callbacks capture this widget and must leave the
        // dispatcher before it is gone.
        if (Director* director = Director::getInstanceIfCreated())
            director->getEventDispatcher()->removeEventListener(m_touchListener);
        m_touchListener->release();
    }
}

void Widget::setTouchEnabled(bool enabled) {
    // Keeps the listener and the flag in step: a repeated enable would add a second listener, and
    // a repeated disable would release a null one.
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(m_touchListener);
        m_touchListener->release();
        m_touchListener = nullptr;
        return;
    }
    m_touchListener = EventListenerTouchOneByOne::create();
    // The widget holds its own reference, released when touch is disabled or the widget is
    // destroyed.
    m_touchListener->retain();
    m_touchListener->setSwallowTouches(m_swallowTouches);
    m_touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    m_touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    m_touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    m_touchListener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

void Widget::setSwallowTouches(bool swallow) {
    m_swallowTouches = swallow;
    if (m_touchListener) m_touchListener->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled) setHighlighted(false);
}

void Widget::setHighlighted(bool highlighted) { m_highlighted = highlighted; }

// One invisible ancestor is enough to hide the widget, even if its own flag says visible.
bool Widget::isShownInTree() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool Widget::hidesDescendantsAt(const Vec2& worldPoint) const { return clipsChildren() && !hitTest(worldPoint); }

bool Widget::isTouchInside(const Vec2& worldPoint) const {
    return hitTest(worldPoint) && !isHiddenByAncestorsAt(worldPoint);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // Returning false leaves the touch unclaimed.
    if (!m_enabled || !m_touchEnabled || !isRunning() || !isShownInTree()) return false;
    m_touchBeganPosition = touch->getLocation();
    if (!isTouchInside(m_touchBeganPosition)) return false;
    setHighlighted(true);
    dispatchTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    m_touchMovePosition = touch->getLocation();
    // Dragging off the widget clears the highlight and dragging back restores it, while MOVED is
    // reported in both cases.
    setHighlighted(isTouchInside(m_touchMovePosition));
    dispatchTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    m_touchEndPosition = touch->getLocation();
    // The enabled flag is read again, so a widget disabled while it is held reports CANCELED even
    // when the release is on it.
    const bool inside = m_enabled && isTouchInside(m_touchEndPosition);
    setHighlighted(false);
    if (!inside) {
        dispatchTouchEvent(TouchEventType::CANCELED);
        return;
    }
    RefPtr<Widget> keepAlive(this);  // a callback may remove the widget
    dispatchTouchEvent(TouchEventType::ENDED);
    if (m_clickCallback) {
        // A copy is called because the callback may replace m_clickCallback, which would destroy
        // the function while it runs. Reading the member after ENDED lets that handler still
        // change or clear the click callback.
        const ClickCallback callback = m_clickCallback;
        callback(this);
    }
}

void Widget::onTouchCancelled(Touch*, Event*) {
    setHighlighted(false);
    dispatchTouchEvent(TouchEventType::CANCELED);
}

void Widget::dispatchTouchEvent(TouchEventType type) {
    if (!m_touchCallback) return;
    // The callback may drop the last other reference to the widget; this one lasts until the
    // callback returns.
    RefPtr<Widget> keepAlive(this);
    const TouchCallback callback = m_touchCallback;
    callback(this, type);
}

void Widget::ignoreContentAdaptWithSize(bool ignore) { m_adaptSizeToContent = ignore; }

void Widget::setContentSize(const Size& size) {
    // Leaves the adapt flag alone, so while it is set a size given here lasts only until the next
    // adaptSizeTo.
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::adaptSizeTo(const Size& natural) {
    // Calls Node's version directly so that onSizeChanged runs once, not twice. It runs even when
    // the size is kept, since the parts may need a new layout for their new natural size.
    if (m_adaptSizeToContent) Node::setContentSize(natural);
    onSizeChanged();
}

void Widget::addPart(Node* part) {
    if (part) m_parts.emplace_back(part);
}

void Widget::removePart(Node* part) {
    // Removes every entry for the part, including one added twice.
    std::erase_if(m_parts, [part](const RefPtr<Node>& each) { return each.get() == part; });
}

void Widget::draw(Renderer& renderer, const VisitState& self) {
    // Parts always take the widget's own opacity and colour.
    for (const RefPtr<Node>& part : m_parts) part->visit(renderer, self);
}

}  // namespace engine

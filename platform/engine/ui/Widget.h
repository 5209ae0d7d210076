#pragma once
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

// The base of the UI controls. A touch-enabled widget claims a touch that begins on its
// transformed rectangle (while it and its ancestors are visible and no clipping ancestor, a
// clipping panel or a clipping node's stencil, hides the point) and reports the phases:
// began; moved; ended when released on the widget, cancelled when released elsewhere (or
// where it cannot be seen) or taken away. A disabled widget claims nothing.
//
// The pictures and texts a control is drawn with are parts of it, not children: a walk over
// getChildren() sees only what the screen file or the caller added.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Swallowing (the default) keeps a claimed touch from the listeners behind.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallowTouches; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Shown pressed (a claimed touch is on the widget).
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }

    void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }
    // Called after the ended phase.
    void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }

    // Whether a touch at this world point would reach the widget.
    bool isTouchInside(const Vec2& worldPoint) const;
    const Vec2& getTouchBeganPosition() const { return m_touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return m_touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return m_touchEndPosition; }

    // true: the content size follows the picture or text; false: it keeps the size it is given.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return m_adaptSizeToContent; }
    void setContentSize(const Size& size) override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void draw(Renderer& renderer, const VisitState& self) override;
    // Panels that clip say so: touches outside them do not reach the widgets inside.
    virtual bool clipsChildren() const { return false; }
    bool hidesDescendantsAt(const Vec2& worldPoint) const override;

protected:
    Widget() = default;
    // The part's natural size changed: controls that adapt take it as their content size.
    void adaptSizeTo(const Size& natural);
    // Parts are drawn in the order added, in the widget's space, before its children.
    void addPart(Node* part);
    void removePart(Node* part);
    // Lays the parts out for the current content size.
    virtual void onSizeChanged() {}
    void dispatchTouchEvent(TouchEventType type);

private:
    bool isShownInTree() const;

    bool m_touchEnabled = false;
    bool m_swallowTouches = true;
    bool m_enabled = true;
    bool m_highlighted = false;
    bool m_adaptSizeToContent = true;
    EventListenerTouchOneByOne* m_touchListener = nullptr;
    TouchCallback m_touchCallback;
    ClickCallback m_clickCallback;
    Vec2 m_touchBeganPosition, m_touchMovePosition, m_touchEndPosition;
    std::vector<RefPtr<Node>> m_parts;
};

}  // namespace engine

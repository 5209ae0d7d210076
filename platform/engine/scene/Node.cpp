/*
 * Keeps a tree of retained children and turns it into drawing, hit tests and stage notifications.
 * Child lists are sorted only when read after a change, and local transforms are cached until the
 * geometry changes. A child added to a running parent enters at once; one that leaves gets its
 * exit callbacks and, if asked, cleanup() before it is released. Drawing goes from visit() through
 * selfState() to visitChildren(), which hands the combined transform, opacity and colour down.
 * Actions and scheduled callbacks live in the Director's managers, registered under the node and
 * paused while it is off stage.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/ComExtensionData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

// Sections of this file (each starts at a line "// ---- [SECTION] <name> ----"):
// Construction, Tree, Geometry, Appearance, Components, Stage notifications, Actions,
// Scheduled callbacks, Drawing

namespace engine {
namespace {
// One counter serves all nodes, so no two arrivals are equal and siblings of the same z order have
// a definite order.
unsigned long long nextOrderOfArrival() {
    static unsigned long long counter = 0;
    return ++counter;
}

// Grows when a child is added, removed or reordered or a node's visibility flips, in whichever
// tree that happens. Comparing two readings shows whether such a change came between them; moving
// or recolouring a node does not count.
unsigned long long treeGeneration = 0;
void treeChanged() { ++treeGeneration; }

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;
const std::string kUpdateKey = "Node::update";
}  // namespace

// ---- [SECTION] Construction ----
Node::Node() : m_orderOfArrival(nextOrderOfArrival()) {}

Node* Node::create() {
    auto* node = new Node();
    return autoreleaseIfInitialised(node, node->init());
}

bool Node::init() { return true; }

Node::~Node() {
    // A child retained elsewhere outlives this node, so its parent pointer is cleared before the
    // reference is dropped.
    for (Node* child : m_children) {
        child->setParent(nullptr);
        child->release();
    }
    m_children.clear();
    for (Component* component : m_components) {
        component->setOwner(nullptr);
        component->release();
    }
    if (m_shaderProgram) m_shaderProgram->release();
    // The managers know this node by its address, so its entries have to go before its memory
    // does. Asking for the instance only if created keeps a dying node from bringing up a new
    // Director.
    if (Director* director = Director::getInstanceIfCreated()) {
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getActionManager()->resumeTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

// ---- [SECTION] Tree ----

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child || child == this) return;
    if (child->m_parent) {
        ENGINE_LOG("a node that already has a parent cannot be added again");
        return;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    addChild(child, localZOrder);
}

// List, parent and order are in place before the callbacks run, so the child's onEnter() already
// finds its parent. A running parent brings the child up to its own stage, including the end of
// the transition if that has passed; otherwise the child waits for the parent's own onEnter().
void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = nextOrderOfArrival();
    child->setParent(this);
    m_children.push_back(child);
    m_reorderDirty = true;
    treeChanged();
    if (m_running) {
        child->onEnter();
        if (m_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(child, static_cast<size_t>(it - m_children.begin()), cleanup);
}

// The child stays listed, and so retained, while its exit callbacks and cleanup() run, and can
// still reach its parent in them. The release comes last because it may destroy the child.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The callbacks above may have changed the list.
    if (index >= m_children.size() || m_children[index] != child) {
        // The index may be stale: if a callback removes the first of three siblings, a child at
        // index 2 now sits at 1. If the callback took out this child itself, the list's reference
        // is already gone and must not be released again.
        auto it = std::find(m_children.begin(), m_children.end(), child);
        if (it == m_children.end()) return;
        index = static_cast<size_t>(it - m_children.begin());
    }
    m_children.erase(m_children.begin() + static_cast<long>(index));
    treeChanged();
    child->setParent(nullptr);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The list is read afresh each round because callbacks may change it; a child added meanwhile
    // is removed too. Taking the last entry spares erase() from shifting the others.
    while (!m_children.empty()) {
        Node* child = m_children.back();
        detachChild(child, m_children.size() - 1, cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

// Looks at direct children only. With duplicate tags the winner is the first in sorted order:
// lowest z order, then earliest arrival. getChildByName() picks in the same way.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->m_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren())
        if (child->m_name == name) return child;
    return nullptr;
}

// Returns the live list, not a copy. Code that may add or remove children while walking it needs
// its own copy, as the stage notifications take with snapshot().
const std::vector<Node*>& Node::getChildren() const {
    sortAllChildren();
    return m_children;
}

void Node::sortAllChildren() const {
    if (!m_reorderDirty) return;
    // For example, children with (z order, arrival) of (0, 5), (-1, 9) and (0, 3) end up as (-1,
    // 9), (0, 3), (0, 5).
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_localZOrder != b->m_localZOrder) return a->m_localZOrder < b->m_localZOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_reorderDirty = false;
}

unsigned long long Node::getTreeGeneration() { return treeGeneration; }

// Climbs to the root of the tree and gives null when that is not a Scene, as for a branch that is
// not attached to one yet.
Scene* Node::getScene() const {
    const Node* node = this;
    while (node->m_parent) node = node->m_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->m_parent != this) return;
    child->m_localZOrder = localZOrder;
    // The new arrival number puts the child behind its equals in the list, and so in front of them
    // on screen, even when its z order is the one it had before.
    child->m_orderOfArrival = nextOrderOfArrival();
    m_reorderDirty = true;
    treeChanged();
}

// With a parent the change must go through reorderChild(), or the parent would not know that its
// list needs sorting. Without one the value is kept for a later addChild(child).
void Node::setLocalZOrder(int z) {
    if (m_parent)
        m_parent->reorderChild(this, z);
    else
        m_localZOrder = z;
}

// ---- [SECTION] Geometry ----

void Node::setPosition(const Vec2& position) {
    // The geometry setters store their values and mark the cached matrix as out of date. A new
    // setter that affects the transform has to clear the flag too, or the node stays where it was
    // drawn before.
    m_position = position;
    m_toParentKnown = false;
}
void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
    m_toParentKnown = false;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorPointForPosition = ignore;
    m_toParentKnown = false;
}
void Node::setContentSize(const Size& size) {
    m_contentSize = size;
    m_toParentKnown = false;
}
void Node::setScale(float scale) { setScale(scale, scale); }
void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_toParentKnown = false;
}
void Node::setScaleX(float scaleX) {
    m_scaleX = scaleX;
    m_toParentKnown = false;
}
void Node::setScaleY(float scaleY) {
    m_scaleY = scaleY;
    m_toParentKnown = false;
}
void Node::setRotation(float degrees) {
    // Changes the turn about Z alone; angles about X and Y set by setRotation3D() stay in force.
    m_rotation.z = degrees;
    m_toParentKnown = false;
}
void Node::setRotation3D(const Vec3& degrees) {
    m_rotation = degrees;
    m_toParentKnown = false;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

const AffineTransform& Node::getNodeToParentTransform() const {
    // Worked out again only after a change of geometry: most nodes stand still from frame to frame.
    if (!m_toParentKnown) {
        m_toParent = workOutNodeToParentTransform();
        m_toParentKnown = true;
    }
    return m_toParent;
}

// The product works from right to left: the anchor is moved to the origin, the node is scaled and
// turned about it, then carried to its position. A 100 by 50 node at (200, 100) with anchor (0.5,
// 0.5), unscaled and unturned, has its lower-left corner at (150, 75). If the anchor is ignored
// for position, (50, 25) is added first and that corner lands on (200, 100) itself, while turning
// still happens about the anchor.
AffineTransform Node::workOutNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    // Turning about X or Y is seen from the front as a squeeze of the other axis.
    const float sx = m_scaleX * std::cos(m_rotation.y * kDegreesToRadians);
    // A turn of 60 degrees about X halves the height, and one of 180 degrees flips it, as the
    // cosine is then -1.
    const float sy = m_scaleY * std::cos(m_rotation.x * kDegreesToRadians);
    const float radians = m_rotation.z * kDegreesToRadians;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Clockwise rotation in a y-up space.
    const AffineTransform turnAndScale{cosine * sx, -sine * sx, sine * sy, cosine * sy, 0, 0};
    Vec2 origin = m_position;
    if (m_ignoreAnchorPointForPosition) origin += anchor;
    return AffineTransform::translation(origin.x, origin.y) * turnAndScale *
           AffineTransform::translation(-anchor.x, -anchor.y);
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    // Each ancestor's matrix goes on the left, so a point passes through this node's transform
    // first and the root's last.
    for (const Node* node = m_parent; node; node = node->m_parent)
        transform = node->getNodeToParentTransform() * transform;
    return transform;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

// Measures from the anchor instead of the lower-left corner: in a 100 by 50 node with anchor (0.5,
// 0.5), that corner comes out as (-50, -25).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// The box is in the parent's space and follows the content size alone; children that reach beyond
// it are not counted.
Rect Node::getBoundingBox() const { return getNodeToParentTransform().applyToRect(Rect(Vec2::ZERO, m_contentSize)); }

// The point is taken into node space, so a turned node is hit by its own outline and not by its
// bounding box. Visibility and clipping are not considered here; isHiddenByAncestorsAt() answers
// for the clipping.
bool Node::hitTest(const Vec2& worldPoint) const {
    const AffineTransform toWorld = getNodeToWorldTransform();
    // Squeezed to nothing (a scale of 0, as a pop animation starts), it is drawn nowhere.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0.0f) return false;
    const Vec2 local = toWorld.inverse().apply(worldPoint);
    return Rect(Vec2::ZERO, m_contentSize).containsPoint(local);
}

// Starts at the parent, because a node that clips hides its descendants and not itself.
bool Node::isHiddenByAncestorsAt(const Vec2& worldPoint) const {
    for (const Node* node = m_parent; node; node = node->m_parent)
        if (node->hidesDescendantsAt(worldPoint)) return true;
    return false;
}

// ---- [SECTION] Appearance ----

void Node::setVisible(bool visible) {
    // Setting the same value again must not raise the tree generation, since nothing has changed
    // for those who compare it.
    if (visible == m_visible) return;
    m_visible = visible;
    treeChanged();
}

// Multiplies up through the ancestors and stops at the first parent that does not cascade. The
// division rounds down: 128 under a parent shown at 128 gives 128 * 128 / 255 = 64.
uint8_t Node::getDisplayedOpacity() const {
    if (!m_parent || !m_parent->m_cascadeOpacity) return m_opacity;
    return static_cast<uint8_t>(m_opacity * m_parent->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const {
    if (!m_parent || !m_parent->m_cascadeColor) return m_color;
    const Color3B parent = m_parent->getDisplayedColor();
    return {static_cast<uint8_t>(m_color.r * parent.r / 255), static_cast<uint8_t>(m_color.g * parent.g / 255),
            static_cast<uint8_t>(m_color.b * parent.b / 255)};
}

// The node holds one reference to its program, which the destructor gives back. Null takes the
// program off.
void Node::setShaderProgram(ShaderProgram* program) {
    if (program == m_shaderProgram) return;
    if (program) program->retain();
    if (m_shaderProgram) m_shaderProgram->release();
    m_shaderProgram = program;
}

// ---- [SECTION] Components ----

bool Node::addComponent(Component* component) {
    // A component has one owner at most, and its name must be unique within the node because
    // lookups go by name. On false nothing has been retained or changed.
    if (!component || component->getOwner() || getComponent(component->getName())) return false;
    component->retain();
    component->setOwner(this);
    m_components.push_back(component);
    component->onAdd();
    return true;
}

Component* Node::getComponent(const std::string& name) const {
    for (Component* component : m_components)
        if (component->getName() == name) return component;
    return nullptr;
}

bool Node::removeComponent(const std::string& name) {
    auto it =
        std::find_if(m_components.begin(), m_components.end(), [&](Component* c) { return c->getName() == name; });
    if (it == m_components.end()) return false;
    Component* component = *it;
    // Taken off the list before onRemove(), so a lookup from that callback no longer finds it,
    // while getOwner() still gives this node. The release comes last because it may destroy the
    // component.
    m_components.erase(it);
    component->onRemove();
    component->setOwner(nullptr);
    component->release();
    return true;
}

std::string Node::getCustomProperty() const {
    // The cast makes a component of another type under this name count as having no custom
    // property.
    auto* data = dynamic_cast<ComExtensionData*>(getComponent(ComExtensionData::COMPONENT_NAME));
    return data ? data->getCustomProperty() : std::string();
}

void Node::setCustomProperty(const std::string& text) {
    auto* data = dynamic_cast<ComExtensionData*>(getComponent(ComExtensionData::COMPONENT_NAME));
    if (!data) {
        // Made on the first write only, so hasCustomProperty() stays false for nodes that were
        // never given a text.
        data = ComExtensionData::create();
        addComponent(data);
    }
    data->setCustomProperty(text);
}

bool Node::hasCustomProperty() const {
    return dynamic_cast<ComExtensionData*>(getComponent(ComExtensionData::COMPONENT_NAME)) != nullptr;
}

// ---- [SECTION] Stage notifications ----
// Stage notifications. Callbacks may change the child list, so they walk a retained copy.

namespace {
// The references keep a child alive for the whole walk even if a sibling's callback removes it.
// The walks for entering and leaving then skip it by checking that its parent is still this node.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) { return {children.begin(), children.end()}; }
}  // namespace

// Children enter before this node counts as running. An override has to call this version, or the
// children are not entered and whatever was scheduled beforehand stays paused.
void Node::onEnter() {
    m_transitionFinished = false;
    for (auto& child : snapshot(getChildren()))
        if (child->getParent() == this) child->onEnter();
    // Actions and callbacks added while the node was off stage were registered as paused; this
    // sets them going.
    resume();
    m_running = true;
}

void Node::onEnterTransitionDidFinish() {
    // Set before the walk: a child added by one of the callbacks gets its notification from
    // insertChild(), and as it is not in the copy it does not get a second one.
    m_transitionFinished = true;
    for (auto& child : snapshot(getChildren()))
        if (child->getParent() == this && child->isRunning()) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (auto& child : snapshot(getChildren()))
        if (child->getParent() == this) child->onExitTransitionDidStart();
}

// Pauses actions and callbacks without removing them, so they go on if the node enters again. The
// running flag falls before the children leave, so a child added during their callbacks is not
// entered.
void Node::onExit() {
    pause();
    m_running = false;
    for (auto& child : snapshot(getChildren()))
        if (child->getParent() == this && child->isRunning()) child->onExit();
}

// Drops actions and callbacks for good, here and in the whole branch below. A node removed without
// cleanup keeps them paused and resumes them when it is added to a running parent again.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (auto& child : snapshot(getChildren())) child->cleanup();
}

// ---- [SECTION] Actions ----

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The last argument adds the action paused while the node is off stage; resume() in onEnter()
    // starts it.
    Director::getInstance()->getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- [SECTION] Scheduled callbacks ----

void Node::scheduleUpdate() {
    // The lambda holds a bare pointer to the node. That works because the destructor takes all of
    // the node's callbacks off the scheduler.
    schedule([this](float dt) { update(dt); }, 0.0f, kUpdateKey);
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, repeat, delay, !m_running,
                                                      key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

// Affects this node alone: children go on unless they are paused themselves, and isRunning() does
// not change.
void Node::pause() {
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
}

void Node::resume() {
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
}

// ---- [SECTION] Drawing ----

VisitState Node::selfState(const VisitState& parent) const {
    VisitState self;
    self.transform = parent.transform * getNodeToParentTransform();
    // The parent state comes from childState() and is already neutral where the parent does not
    // cascade. The product is worked out as int, so it cannot overflow: 200 under 128 gives 25600
    // / 255 = 100.
    self.opacity = static_cast<uint8_t>(m_opacity * parent.opacity / 255);
    self.color = {static_cast<uint8_t>(m_color.r * parent.color.r / 255),
                  static_cast<uint8_t>(m_color.g * parent.color.g / 255),
                  static_cast<uint8_t>(m_color.b * parent.color.b / 255)};
    return self;
}

VisitState Node::childState(const VisitState& self) const {
    VisitState state;
    state.transform = self.transform;
    // The transform is handed down in every case, opacity and colour only if they cascade.
    // Otherwise 255 and white leave the child's own values as they are when selfState() multiplies
    // them.
    state.opacity = m_cascadeOpacity ? self.opacity : 255;
    state.color = m_cascadeColor ? self.color : Color3B::WHITE;
    return state;
}

void Node::visit(Renderer& renderer, const VisitState& parent) {
    // An invisible node takes its whole branch with it, since the children are reached only from
    // here.
    if (!m_visible) return;
    visitChildren(renderer, selfState(parent), true);
}

void Node::visitChildren(Renderer& renderer, const VisitState& self, bool withSelf) {
    // The split below relies on the sorted order. Children with a negative z order are drawn first
    // and so lie behind the node, the rest in front: with z orders -1, 0 and 2 the node itself
    // comes between -1 and 0.
    sortAllChildren();
    const VisitState forChildren = childState(self);
    size_t i = 0;
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i) m_children[i]->visit(renderer, forChildren);
    // A caller that passes false for withSelf gets the children in the same order without the
    // node's own drawing.
    if (withSelf) draw(renderer, self);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, forChildren);
}

// A plain node draws nothing itself and serves to group and place its children.
void Node::draw(Renderer&, const VisitState&) {}

}  // namespace engine

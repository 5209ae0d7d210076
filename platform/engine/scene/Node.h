#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Component;
class Renderer;
class Scene;
class ShaderProgram;

// What a parent hands down while the tree is drawn: its transform to output pixels and
// the opacity / colour it cascades (255 / white when it does not cascade).
struct VisitState {
    AffineTransform transform;
    uint8_t opacity = 255;
    Color3B color = Color3B::WHITE;
};

// A scene-graph node. Positions are in the parent's space, in points, y up; rotation is in
// degrees, clockwise. Children are drawn in z-order, equal z in the order they were added
// (or last reordered); children with negative z are drawn before the node itself.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // Tree.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In drawing order (sorted by z, then by arrival).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    // The scene this node is in, or null.
    Scene* getScene() const;
    virtual void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    void sortAllChildren() const;
    // Bumped whenever any node anywhere is added, removed, reordered, shown or hidden: comparing
    // two readings tells whether the drawing order (or what is shown) may have changed.
    static unsigned long long getTreeGeneration();

    // Identity.
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // Geometry.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the position places the node's lower-left corner whatever the anchor
    // (rotation and scale still turn about the anchor). Layers and scenes do this.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The common scale; meaningful when both axes agree (x otherwise).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation.z; }
    // Rotation about the X, Y (seen edge-on as a squeeze: a flip) and Z (= rotation) axes.
    virtual void setRotation3D(const Vec3& degrees);
    const Vec3& getRotation3D() const { return m_rotation; }
    // The content rectangle's bounding box in the parent's space.
    Rect getBoundingBox() const;

    // Transforms between spaces. "World" is the running scene's space (design points).
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, with the node's anchor point as the origin of node space.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // Whether a world point falls on the node's content rectangle (edges included).
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether this node keeps its descendants from being seen (and touched) at a world point.
    virtual bool hidesDescendantsAt(const Vec2& /*worldPoint*/) const { return false; }
    // Whether an ancestor hides this node at a world point: nothing there can touch it.
    bool isHiddenByAncestorsAt(const Vec2& worldPoint) const;

    // Appearance.
    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }
    // Own opacity times what cascading ancestors hand down.
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    // The program the node is drawn with (retained); null for the standard one.
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const { return m_shaderProgram; }

    // Components (retained, found by name).
    bool addComponent(Component* component);
    Component* getComponent(const std::string& name) const;
    bool removeComponent(const std::string& name);
    // The text of the "ComExtensionData" component; "" without one.
    std::string getCustomProperty() const;
    // Adds the component when missing.
    void setCustomProperty(const std::string& text);
    bool hasCustomProperty() const;

    // Stage notifications. Overrides call the base version.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops actions and scheduled callbacks, here and below.
    virtual void cleanup();

    // Actions (they run while the node is on the stage).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Scheduled callbacks (they run while the node is on the stage).
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(std::function<void(float)> callback, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Holds (or lets go) this node's actions and callbacks.
    void pause();
    void resume();

    // Drawing: visit handles visibility, transforms and children; draw paints the node itself.
    virtual void visit(Renderer& renderer, const VisitState& parent);
    virtual void draw(Renderer& renderer, const VisitState& self);
    // What this node hands its children, given its own drawing state.
    VisitState childState(const VisitState& self) const;

    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

protected:
    Node();
    void setParent(Node* parent) { m_parent = parent; }
    // Drawing state of this node under the given parent state.
    VisitState selfState(const VisitState& parent) const;
    void visitChildren(Renderer& renderer, const VisitState& self, bool withSelf);

private:
    AffineTransform workOutNodeToParentTransform() const;
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, size_t index, bool cleanup);

    Node* m_parent = nullptr;
    mutable std::vector<Node*> m_children;
    mutable bool m_reorderDirty = false;
    int m_localZOrder = 0;
    unsigned long long m_orderOfArrival = 0;
    int m_tag = INVALID_TAG;
    std::string m_name;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    Vec3 m_rotation;
    bool m_ignoreAnchorPointForPosition = false;
    // The transform the geometry above makes, kept until the geometry changes.
    mutable AffineTransform m_toParent;
    mutable bool m_toParentKnown = false;

    bool m_visible = true;
    uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    ShaderProgram* m_shaderProgram = nullptr;

    std::vector<Component*> m_components;
    bool m_running = false;
    bool m_transitionFinished = false;
    void* m_userData = nullptr;
};

}  // namespace engine

/*
 * Turns a screen file into a live screen and runs it from loading to removal. init() fixes the
 * order: loadGUI builds m_root, analyzeControl walks the nodes below it, and then the initGUI and
 * localization hooks find their controls already wired and scaled. Engine touch events come in
 * through lambdas that capture the layer, get the sender's tag attached and go out through virtual
 * hooks. m_root is the shared state: lookups start from it by default, and the pop animations
 * scale it. The fog and the touch and key listeners are optional and attach to the layer itself,
 * not to the root.
 */
#include "BaseGUI/BaseLayer.h"

#include <algorithm>
#include <typeinfo>

#include "BaseGUI/ModalLayer.h"
#include "Common/TreeFadeIn.h"
#include "Common/TreeFadeOut.h"
#include "Engine/FrameworkGlobals.h"
#include "Resources/GameSound.h"
#include "Utils/Log.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScreenLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiHelper.h"

// Sections of this file (each starts at a line "// ---- [SECTION] <name> ----"):
// Helpers, Construction and loading, Touches and text fields, Hooks for the screens,
// Stage and touches, Finding controls, Making buttons and touch, Keys and fog, Showing and hiding

// ---- [SECTION] Helpers ----
namespace {

// Shared by the root's and the fog's animations, so both end at the same moment.
constexpr float kPopTime = 0.25f;
constexpr uint8_t kFogOpacity = 150;
constexpr float kKeyboardAttachTime = 0.225f;
constexpr float kKeyboardDetachTime = 0.175f;
constexpr const char* kGreyVertexShader = "shaders/shaderGray.vsh";
constexpr const char* kGreyFragmentShader = "shaders/shaderGray.fsh";

// The cast also covers a null sender: dynamic_cast of null gives null, so the hooks then receive
// INVALID_TAG.
int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : engine::Node::INVALID_TAG;
}

// Depth first, and from itself is not tested. A child's whole subtree is searched before its next
// sibling: if the first child contains an "ok" and the second child is itself named "ok", the one
// inside the first child is returned. Duplicate names therefore resolve by tree order, not by
// depth.
engine::Node* findByName(engine::Node* from, const std::string& name) {
    if (!from) return nullptr;
    for (engine::Node* child : from->getChildren()) {
        if (child->getName() == name) return child;
        if (engine::Node* found = findByName(child, name)) return found;
    }
    return nullptr;
}

engine::Button* findButton(engine::Node* from, int tag) {
    if (!from) return nullptr;
    for (engine::Node* child : from->getChildren()) {
        // The typeid test matches engine::Button exactly. A class derived from it is not returned
        // even when its tag fits; it is searched like a plain container instead.
        if (typeid(*child) == typeid(engine::Button)) {
            if (child->getTag() == tag) return static_cast<engine::Button*>(child);
            continue;
        }
        if (engine::Button* found = findButton(child, tag)) return found;
    }
    return nullptr;
}

// The flag is set on each node separately, so the walk has to reach every descendant before a fade
// of the top node can show on all of them.
void enableCascadeOpacity(engine::Node* node) {
    node->setCascadeOpacityEnabled(true);
    for (engine::Node* child : node->getChildren()) enableCascadeOpacity(child);
}

}  // namespace

// ---- [SECTION] Construction and loading ----
BaseLayer::BaseLayer() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The uniform scale only ever shrinks, while the ratios also grow. A visible size of 1920x1080
    // gives scale 1 and ratios 1.5 and 1.5; 960x640 gives scale 0.75 and ratios 0.75 and about
    // 0.89. The size is read once here, so a later change of it does not reach these values.
    m_scale = std::min(visible.width / kDesignWidth, 1.0f);
    m_ratioX = visible.width / kDesignWidth;
    m_ratioY = visible.height / kDesignHeight;
}

BaseLayer::~BaseLayer() {
    m_layerId = -1;
    m_root = nullptr;
    m_touchListener = nullptr;
}

// Fails only when the engine's own init fails; a screen file that does not load still gives true.
// The order matters to overriders: customButton runs during analyzeControl, before initGUI, so it
// cannot rely on anything initGUI sets up.
bool BaseLayer::init(int layerId, const std::string& screenFile) {
    if (!Layer::init()) return false;
    setTag(kTag);
    m_layerId = layerId;
    loadGUI(screenFile);
    analyzeControl();
    initGUI();
    localization();
    return true;
}

void BaseLayer::loadGUI(const std::string& screenFile) {
    auto* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    m_root = engine::ScreenLoader::load(screenFile);
    // A screen file that does not load leaves an empty screen: its controls are not found.
    if (!m_root) {
        QLOG("screen file %s not loaded", screenFile.c_str());
        m_root = engine::Node::create();
    }
    // With the anchor in the middle and the position at the centre of the visible area, scaling
    // the root in showGUI and hideGUI grows and shrinks it around the screen centre.
    m_root->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_root->setContentSize(visible);
    m_root->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    // The layout has to come after setContentSize, so that it works with the visible size and not
    // the size stored in the file.
    engine::UiHelper::doLayout(m_root);
    addChild(m_root);
}

void BaseLayer::analyzeControl() {
    if (!m_root) return;
    for (engine::Node* child : m_root->getChildren()) analyzeControl(child);
}

void BaseLayer::analyzeControl(engine::Node* node) {
    if (!node) return;
    // Wiring comes before scaling, so for a button with a recognised custom property a scale set
    // in customButton is overwritten by analyzeScale.
    detechControl(node);
    analyzeScale(node);
    for (engine::Node* child : node->getChildren()) analyzeControl(child);
}

void BaseLayer::detechControl(engine::Node* node) {
    // Exact type match again: classes derived from Button or TextField get neither a listener nor
    // the customButton call here.
    if (typeid(*node) == typeid(engine::Button)) {
        auto* button = static_cast<engine::Button*>(node);
        button->setPressedActionEnabled(true);
        wireButton(button);
        customButton(button);
    } else if (typeid(*node) == typeid(engine::TextField)) {
        auto* field = static_cast<engine::TextField*>(node);
        field->ignoreContentAdaptWithSize(false);
        // The event travels as an int because the header only forward-declares TextField, and an
        // enum nested in an incomplete class cannot be named there. onTextFieldEvent casts it
        // back.
        field->addEventListener([this](engine::Ref* sender, engine::TextField::EventType type) {
            onTextFieldEvent(sender, static_cast<int>(type));
        });
    }
}

void BaseLayer::analyzeScale(engine::Node* node) {
    // A missing property and an empty one differ: without a property the node keeps its scale,
    // with an empty one it gets the uniform scale. A text other than the three below also changes
    // nothing.
    if (!node->hasCustomProperty()) return;
    const std::string property = node->getCustomProperty();
    if (property.empty())
        node->setScale(m_scale);
    else if (property == "scale")
        node->setScale(m_ratioX, m_ratioY);
    else if (property == "scaleX")
        node->setScaleX(m_scale);
    else if (property == "scaleY")
        node->setScaleY(m_scale);
}

// ---- [SECTION] Touches and text fields ----
void BaseLayer::wireButton(engine::Widget* widget) {
    // The lambda holds a bare pointer to this layer, so the widget must not deliver touches after
    // the layer is destroyed. That matters for widgets passed in from outside the layer's own
    // tree.
    widget->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
        onButtonTouch(sender, static_cast<int>(type));
    });
}

void BaseLayer::onButtonTouch(engine::Ref* sender, int phase) {
    const int tag = tagOf(sender);
    switch (static_cast<engine::Widget::TouchEventType>(phase)) {
        case engine::Widget::TouchEventType::BEGAN: onButtonBegan(sender, tag); break;
        case engine::Widget::TouchEventType::MOVED: onButtonMoved(sender, tag); break;
        case engine::Widget::TouchEventType::ENDED:
            playClick();
            onButtonRelease(sender, tag);
            break;
        // A cancelled press plays no click and reaches no hook, so a screen that changes something
        // in onButtonBegan cannot count on onButtonRelease to undo it.
        case engine::Widget::TouchEventType::CANCELED: break;
    }
}

void BaseLayer::onTextFieldEvent(engine::Ref* sender, int event) {
    auto* field = dynamic_cast<engine::TextField*>(sender);
    if (!field || !m_root) return;
    const engine::Size root = m_root->getContentSize();
    switch (static_cast<engine::TextField::EventType>(event)) {
        case engine::TextField::EventType::ATTACH_WITH_IME:
            // Moves the field to the middle of the root, raised by half its own height: a root of
            // 1280x720 and a field 60 high give (640, 390), and detaching moves it to (640, 360).
            // The point is in the coordinates of the field's parent, so it fits a field placed
            // directly under the root.
            field->runAction(engine::MoveTo::create(
                kKeyboardAttachTime,
                engine::Vec2(root.width / 2, root.height / 2 + field->getContentSize().height / 2)));
            break;
        case engine::TextField::EventType::DETACH_WITH_IME:
            field->runAction(
                engine::MoveTo::create(kKeyboardDetachTime, engine::Vec2(root.width / 2, root.height / 2)));
            break;
        default: break;
    }
}

void BaseLayer::playClick() {
    // Without a sound object the click is silently skipped and the touch is still handled.
    if (g_gameSound) g_gameSound->playEffectSound(kClickSound);
}

// ---- [SECTION] Hooks for the screens ----
void BaseLayer::updateByTime(float /*dt*/) {}
void BaseLayer::updateByAction(int /*id*/, const std::shared_ptr<void>& /*payload*/) {}
void BaseLayer::updateUI() {}
void BaseLayer::initGUI() {}
void BaseLayer::localization() {}
void BaseLayer::onButtonBegan(engine::Ref* /*sender*/, int /*tag*/) { QLOG("BaseLayer::onButtonBegan"); }
void BaseLayer::onButtonMoved(engine::Ref* /*sender*/, int /*tag*/) {}
void BaseLayer::onButtonRelease(engine::Ref* /*sender*/, int /*tag*/) { QLOG("BaseLayer::endedTouch"); }
void BaseLayer::afterShowGUI() {}
void BaseLayer::afterHideGUI() {}
void BaseLayer::onBackKeyPress() {}
void BaseLayer::onControlTouchBegan(engine::Ref* /*sender*/, int /*tag*/) {}
void BaseLayer::onControlTouchMoved(engine::Ref* /*sender*/, int /*tag*/) {}
void BaseLayer::onControlTouchEnded(engine::Ref* /*sender*/, int /*tag*/) {}
void BaseLayer::onControlTouchCanceled(engine::Ref* /*sender*/, int /*tag*/) {}
void BaseLayer::customButton(engine::Button* /*button*/) {}

// ---- [SECTION] Stage and touches ----
void BaseLayer::onEnter() {
    QLOG("BaseLayer onEnter %d", m_layerId);
    Layer::onEnter();
}

void BaseLayer::onExit() {
    QLOG("BaseLayer onExit %d", m_layerId);
    Layer::onExit();
}

// Returning true claims the touch. Together with the swallowing listener of setTouchEnable this
// keeps it from listeners behind; an override that returns false lets it pass on.
bool BaseLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) { return true; }
void BaseLayer::onTouchMoved(engine::Touch* /*touch*/, engine::Event* /*event*/) {}
void BaseLayer::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

// ---- [SECTION] Finding controls ----
engine::Node* BaseLayer::getControl(const std::string& name, engine::Node* from) const {
    if (engine::Node* widget = engine::UiHelper::seekWidgetByName(searchFrom(from), name)) return widget;
    return getControlByName(name, m_root);
}

engine::Node* BaseLayer::getControlByName(const std::string& name, engine::Node* from) const {
    return findByName(searchFrom(from), name);
}

engine::Node* BaseLayer::getControl(int tag, engine::Node* from) const {
    return engine::UiHelper::seekWidgetByTag(searchFrom(from), tag);
}

engine::Button* BaseLayer::getButton(int tag, engine::Node* from) const { return findButton(searchFrom(from), tag); }

// A control of another type than asked for is not returned: using it as that type would crash.
engine::Button* BaseLayer::getButton(const std::string& name, engine::Node* from) const {
    // The cast accepts derived button classes, unlike the lookup by tag. Only the first control
    // found under the name is tried, so another type with the same name earlier in the tree makes
    // this return null.
    return dynamic_cast<engine::Button*>(getControl(name, from));
}

engine::Text* BaseLayer::getLabel(const std::string& name, engine::Node* from) const {
    return dynamic_cast<engine::Text*>(getControl(name, from));
}

engine::TextField* BaseLayer::getTextField(const std::string& name, engine::Node* from) const {
    return dynamic_cast<engine::TextField*>(getControl(name, from));
}

engine::ImageView* BaseLayer::getImage(const std::string& name, engine::Node* from) const {
    return dynamic_cast<engine::ImageView*>(getControl(name, from));
}

engine::Node* BaseLayer::getParticle(const std::string& name, engine::Node* from) const {
    return getControlByName(name, from);
}

// ---- [SECTION] Making buttons and touch ----
engine::Button* BaseLayer::addButton(int tag, const std::string& normalImage, const std::string& pressedImage,
                                     const std::string& disabledImage) {
    engine::Button* button = engine::Button::create(normalImage, pressedImage, disabledImage);
    if (!button) return nullptr;
    button->setTag(tag);
    button->setPressedActionEnabled(true);
    button->setSwallowTouches(true);
    wireButton(button);
    // The button becomes a child of the layer, not of m_root. Default lookups therefore do not
    // find it and the root's pop scaling does not move it, so keep the returned pointer.
    // customButton is not called for it either.
    addChild(button);
    return button;
}

// The widget reports to the same hooks as real buttons, so its tag must differ from theirs for
// onButtonRelease to tell them apart.
void BaseLayer::makeButtonFromImage(engine::Widget* widget) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->setSwallowTouches(true);
    wireButton(widget);
}

// Uses the onControlTouch hooks instead of the button hooks and, unlike them, also reports a
// cancelled touch.
void BaseLayer::enableTouchControl(engine::Widget* widget) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->setSwallowTouches(true);
    widget->addTouchEventListener([this](engine::Ref* sender, engine::Widget::TouchEventType type) {
        const int tag = tagOf(sender);
        switch (type) {
            case engine::Widget::TouchEventType::BEGAN: onControlTouchBegan(sender, tag); break;
            case engine::Widget::TouchEventType::MOVED: onControlTouchMoved(sender, tag); break;
            case engine::Widget::TouchEventType::ENDED:
                playClick();
                onControlTouchEnded(sender, tag);
                break;
            case engine::Widget::TouchEventType::CANCELED: onControlTouchCanceled(sender, tag); break;
        }
    });
}

void BaseLayer::setTouchEnable(bool enable) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (!enable) {
        if (m_touchListener) dispatcher->removeEventListener(m_touchListener);
        // Clearing the pointer is what lets a later enable create a new listener.
        m_touchListener = nullptr;
        return;
    }
    // A second listener would deliver each touch twice.
    if (m_touchListener) return;
    QLOG("SET TOUCH");
    m_touchListener = engine::EventListenerTouchOneByOne::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    m_touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    m_touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

// ---- [SECTION] Keys and fog ----
void BaseLayer::enableKeyBack() {
    if (m_keyListener) return;
    m_keyListener = listenToKeys([this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        if (key != engine::EventKeyboard::KeyCode::KEY_BACK) return;
        // Propagation is stopped before the hook runs, because onBackKeyPress may close this layer
        // and neither it nor the event should be needed afterwards.
        if (keepsBackKey() && event) event->stopPropagation();
        onBackKeyPress();
    });
}

engine::EventListenerKeyboard* BaseLayer::listenToKeys(KeyHandler onReleased) {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = std::move(onReleased);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return listener;
}

void BaseLayer::enableFog(bool enable, int opacity, std::function<void()> onTouch) {
    enableFog(enable, engine::Color3B::BLACK, opacity, std::move(onTouch));
}

void BaseLayer::enableFog(bool enable, const engine::Color3B& colour, int opacity, std::function<void()> onTouch) {
    if (!enable) {
        if (m_fog) m_fog->removeFromParent();
        m_fog = nullptr;
        return;
    }
    // New colour, opacity and callback values are ignored while a fog exists; disable it first to
    // change them.
    if (m_fog) return;
    m_fog = ModalLayer::create(colour, static_cast<float>(opacity));
    if (!m_fog) return;
    m_fog->setCascadeOpacityEnabled(true);
    addChild(m_fog, kFogZOrder);
    // An empty function is not handed over; the fog then still blocks touches but answers none.
    if (onTouch) m_fog->setCallback(onTouch);
}

// ---- [SECTION] Showing and hiding ----
void BaseLayer::showGUI() {
    QLOG("BaseLayer showGUI");
    if (m_fog) {
        m_fog->setOpacity(0);
        m_fog->runAction(engine::FadeTo::create(kPopTime, kFogOpacity));
    }
    // Without a root no animation is scheduled, so afterShowGUI does not run.
    if (!m_root) return;
    // The root goes from 0 to exactly 1, so a scale set on it earlier is lost. EaseBackOut
    // overshoots 1 briefly before it settles.
    m_root->setScale(0);
    // The spawn runs scaling and fading side by side, and the sequence waits for both, so
    // afterShowGUI sees the finished screen.
    m_root->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseBackOut::create(engine::ScaleTo::create(kPopTime, 1)),
                              TreeFadeIn::create(kPopTime, 0)),
        engine::CallFunc::create([this] { afterShowGUI(); })));
}

void BaseLayer::hideGUI() {
    QLOG("BaseLayer hideGUI");
    // The fog is only faded here; as a child of the layer it leaves the stage together with it.
    if (m_fog) m_fog->runAction(engine::FadeOut::create(kPopTime));
    if (!m_root) return;
    m_root->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::EaseBackIn::create(engine::ScaleTo::create(kPopTime, 0)),
                                                       TreeFadeOut::create(kPopTime, 255)),
                                 engine::CallFunc::create([this] {
                                     // afterHideGUI or removeFromParent may drop the last
                                     // reference to the layer. This one keeps it alive until the
                                     // lambda has finished using it.
                                     engine::RefPtr<BaseLayer> keepAlive(this);
                                     // Touches are cut off before the hook, so no touch handler
                                     // runs on a layer that is already closing.
                                     setTouchEnable(false);
                                     afterHideGUI();
                                     removeFromParent();
                                 })));
}

void BaseLayer::setImageGrayScale(engine::Node* node) {
    if (!node) return;
    engine::ShaderProgram* program = engine::ShaderProgram::createWithFilenames(kGreyVertexShader, kGreyFragmentShader);
    // If the shader files give no program, the node keeps the shader it had.
    if (!program) return;
    node->setShaderProgram(program);
    // Attribute locations take effect only at the next link, so the three bindings must stay
    // before link(). Uniform locations exist only after linking, so updateUniforms() must stay
    // last.
    program->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_POSITION,
                                engine::ShaderProgram::VERTEX_ATTRIB_POSITION);
    program->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_COLOR,
                                engine::ShaderProgram::VERTEX_ATTRIB_COLOR);
    program->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_TEX_COORD,
                                engine::ShaderProgram::VERTEX_ATTRIB_TEX_COORD);
    program->link();
    program->updateUniforms();
}

// Places the root, given its centred anchor, flush with the right and bottom edges of the visible
// area. In a 1280x720 area at origin (0, 0), a root of full size lands at (640, 360), the centre,
// while one of 400x300 lands at (1080, 150).
void BaseLayer::showCenter() {
    if (!m_root) return;
    auto* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Size root = m_root->getContentSize();
    m_root->setPosition(origin.x + visible.width - root.width / 2, origin.y + root.height / 2);
}

void BaseLayer::startEnterTransition() {}

// Leaves at once, without animation and without calling afterHideGUI. If the parent held the last
// reference, the layer is gone when this returns.
void BaseLayer::startExitTransition() { removeFromParent(); }

// Starts no action and removes nothing: it only prepares the node's tree so that a fade run on the
// node reaches its descendants.
void BaseLayer::exitTransition(engine::Node* node) {
    if (node) enableCascadeOpacity(node);
}

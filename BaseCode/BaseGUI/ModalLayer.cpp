/*
 * Builds a screen-sized colour layer that catches touches and fades itself in or out. Each create
 * overload ends in the same init, which sets the colour, registers the touch listener and takes
 * the visible size. A touch that ends runs the callback last given to setCallback, unless that is
 * empty. Both transitions finish by taking nodes off the stage, so the layer may be released once
 * either completes.
 */
#include "BaseGUI/ModalLayer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"

namespace {
constexpr float kTransitionTime = 0.3f;
constexpr float kTransitionRate = 0.2f;

// The test is negated so that NaN also gives 0. The upper clamp keeps the cast in range, since
// converting a float that does not fit is undefined: 127.5 gives 127, 300 gives 255.
uint8_t opacityByte(float opacity) {
    if (!(opacity > 0)) return 0;
    return opacity >= 255 ? 255 : static_cast<uint8_t>(opacity);
}
}  // namespace

ModalLayer* ModalLayer::create(float opacity) { return create(engine::Color3B::BLACK, opacity); }

ModalLayer* ModalLayer::create(const engine::Color3B& colour, float opacity) {
    auto* layer = new ModalLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(colour, opacity));
}

// Where char is 8 bits, a component of 200 arrives as -56, and the cast to uint8_t turns it back
// into 200.
ModalLayer* ModalLayer::create(signed char r, signed char g, signed char b, float opacity) {
    return create(engine::Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)), opacity);
}

bool ModalLayer::init(const engine::Color3B& colour, float opacity) {
    if (!initWithColor(engine::Color4B(colour, opacityByte(opacity)))) return false;
    setCascadeOpacityEnabled(true);

    m_listener = engine::EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    // No hit test: the whole screen is covered.
    m_listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    m_listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { onTouchEnded(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);

    setContentSize(engine::Director::getInstance()->getVisibleSize());
    return true;
}

void ModalLayer::setCallback(const std::function<void()>& fn) {
    m_callback = std::make_unique<std::function<void()>>(fn);
}

void ModalLayer::onTouchEnded() {
    if (!m_callback || !*m_callback) return;
    // The callback may replace itself or remove this layer.
    const std::function<void()> callback = *m_callback;
    // Removal inside the callback could drop the last reference; this one holds the layer until
    // the call returns.
    engine::RefPtr<ModalLayer> keepAlive(this);
    callback();
}

void ModalLayer::enterTransition() {
    runAction(
        engine::Sequence::create(engine::EaseOut::create(engine::FadeOut::create(kTransitionTime), kTransitionRate),
                                 engine::RemoveSelf::create(true)));
}

void ModalLayer::exitTransition() {
    runAction(engine::Sequence::create(engine::EaseIn::create(engine::FadeIn::create(kTransitionTime), kTransitionRate),
                                       engine::CallFunc::create([this] {
                                           // Removing the parent may release this layer with it,
                                           // so the reference keeps it valid for the
                                           // removeFromParent call below.
                                           engine::RefPtr<ModalLayer> keepAlive(this);
                                           if (engine::Node* parent = getParent()) parent->removeFromParent();
                                           removeFromParent();
                                       })));
}

/*
 * Plays named animations of one armature display, held as a child node. init builds the display
 * and subscribes to its events. The play, goto and stop methods ask has() first, so a missing
 * display or unknown animation name gives nullptr or no effect. Completion arrives in onComplete,
 * which schedules the callback and then the node's removal.
 */
#include "Animation/BaseAnimation.h"

#include "BaseGUI/ModalLayer.h"
#include "Utils/Log.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/skeletal/ArmatureAnimationState.h"
#include "engine/skeletal/ArmatureDisplay.h"
#include "engine/skeletal/ArmatureEvent.h"
#include "engine/skeletal/ArmatureFactory.h"

// init fails only when Node::init does, so an unknown armature still yields a node, just one
// without a display.
BaseAnimation* BaseAnimation::create(const std::string& armatureName) {
    auto* animation = new BaseAnimation();
    return engine::autoreleaseIfInitialised(animation, animation->init(armatureName));
}

BaseAnimation::~BaseAnimation() {
    // The listeners capture this. Dropping them here keeps a display that outlives the node from
    // calling into a destroyed object.
    if (m_display) m_display->removeEventListeners(this);
}

bool BaseAnimation::init(const std::string& armatureName) {
    if (!Node::init()) return false;
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_display = armatureName.empty()
                    ? nullptr
                    : engine::ArmatureFactory::getInstance()->buildArmatureDisplay(armatureName, "", "", "");
    if (!m_display) return true;
    m_display->setTag(kDisplayTag);
    addChild(m_display);
    addListener();
    return true;
}

void BaseAnimation::addListener() {
    if (!m_display) return;
    m_display->setEventsEnabled(true);
    // The last argument registers the listener under this node, which is the handle
    // removeEventListeners(this) uses to drop them together.
    m_display->addEventListener(
        engine::ArmatureEvent::kComplete, [this](const engine::ArmatureEvent&) { onComplete(); }, this);
    m_display->addEventListener(
        engine::ArmatureEvent::kFrameEvent, [this](const engine::ArmatureEvent& event) { onFrameEvent(event); }, this);
    // These handlers do nothing. In particular the end of a single loop arrives as kLoopComplete
    // and does not remove the node; only kComplete does.
    for (const char* type : {engine::ArmatureEvent::kStart, engine::ArmatureEvent::kLoopComplete,
                             engine::ArmatureEvent::kFadeIn, engine::ArmatureEvent::kFadeInComplete,
                             engine::ArmatureEvent::kFadeOut, engine::ArmatureEvent::kFadeOutComplete})
        m_display->addEventListener(
            type, [](const engine::ArmatureEvent&) {}, this);
}

void BaseAnimation::onComplete() {
    QLOG("BASE ANIMATION EVENT COMPLETE");
    // The callback runs first, while the node is still in the scene, and the removal follows.
    // m_callback is read when the action runs, so one set after the completion event but before
    // that step still counts.
    runAction(engine::Sequence::create(engine::CallFunc::create([this] {
                                           if (m_callback && *m_callback) (*m_callback)();
                                       }),
                                       engine::RemoveSelf::create(true)));
}

void BaseAnimation::onFrameEvent(const engine::ArmatureEvent& event) {
    // An event may carry no animation state; its name is then logged as empty.
    const std::string state = event.animationState ? event.animationState->getName() : std::string();
    QLOG("%s %s %s", state.c_str(), event.type.c_str(), event.name.c_str());
}

// The null check comes first, which lets callers use m_display without a test of their own once
// this returns true.
bool BaseAnimation::has(const std::string& name) const {
    return m_display && m_display->getAnimation()->hasAnimation(name);
}

engine::ArmatureAnimationState* BaseAnimation::play(const std::string& name, int playTimes) {
    return has(name) ? m_display->getAnimation()->play(name, playTimes) : nullptr;
}

engine::ArmatureAnimationState* BaseAnimation::playAndStop(const std::string& name) {
    // Removed before playing starts, so no completion can slip through. The listeners stay off for
    // later play calls too, until addListener is called again.
    if (m_display) m_display->removeEventListeners(this);
    return play(name, 1);
}

engine::ArmatureAnimationState* BaseAnimation::gotoAndPlayByTime(const std::string& name, float time, int playTimes) {
    return has(name) ? m_display->getAnimation()->gotoAndPlayByTime(name, time, playTimes) : nullptr;
}

engine::ArmatureAnimationState* BaseAnimation::gotoAndPlayByFrame(const std::string& name, unsigned int frame,
                                                                  int playTimes) {
    return has(name) ? m_display->getAnimation()->gotoAndPlayByFrame(name, frame, playTimes) : nullptr;
}

engine::ArmatureAnimationState* BaseAnimation::gotoAndPlayByProgress(const std::string& name, float progress,
                                                                     int playTimes) {
    return has(name) ? m_display->getAnimation()->gotoAndPlayByProgress(name, progress, playTimes) : nullptr;
}

void BaseAnimation::stop(const std::string& name) {
    if (has(name)) m_display->getAnimation()->stop(name);
}

engine::ArmatureAnimationState* BaseAnimation::gotoAndStopByTime(const std::string& name, float time) {
    return has(name) ? m_display->getAnimation()->gotoAndStopByTime(name, time) : nullptr;
}

engine::ArmatureAnimationState* BaseAnimation::gotoAndStopByFrame(const std::string& name, unsigned int frame) {
    return has(name) ? m_display->getAnimation()->gotoAndStopByFrame(name, frame) : nullptr;
}

engine::ArmatureAnimationState* BaseAnimation::gotoAndStopByProgress(const std::string& name, float progress) {
    return has(name) ? m_display->getAnimation()->gotoAndStopByProgress(name, progress) : nullptr;
}

// False without a display, as is isComplete, so "not playing" does not imply "completed".
bool BaseAnimation::isPlaying() const { return m_display && m_display->getAnimation()->isPlaying(); }

bool BaseAnimation::isComplete() const { return m_display && m_display->getAnimation()->isCompleted(); }

void BaseAnimation::setCallBack(const std::function<void()>& callback) {
    // Replaces an earlier callback. An empty function may be passed: onComplete tests the stored
    // function as well as the pointer.
    m_callback = std::make_unique<std::function<void()>>(callback);
}

void BaseAnimation::showFog() {
    ModalLayer* fog = ModalLayer::create(kFogOpacity);
    if (!fog) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Children are placed relative to this node, so the fog is shifted back by half the window.
    // For a 960 x 640 window that is (-480, -320), the window's lower left corner when the node
    // sits unscaled at its centre.
    fog->setPosition(-window.width / 2, -window.height / 2);
    fog->setCascadeOpacityEnabled(true);
    // The negative order draws the fog behind the display, which was added with the default order.
    addChild(fog, -1);
}

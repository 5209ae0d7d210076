/*
 * Creates skeleton nodes, relays their notifications to the stored callbacks and gates the frame
 * update. A completed entry on kDelayedTrack starts a countdown in m_delayLeft. While it runs, or
 * while the node is paused, update withholds the time from the base class, so the tracks all
 * freeze together. An interrupted entry cancels the countdown.
 */
#include "Animation/SpineAnimation.h"

#include "Utils/Log.h"

namespace {
constexpr int kDelayedTrack = 1;
}  // namespace

template <typename Init>
SpineAnimation* SpineAnimation::createWith(Init initialise) {
    // init runs before the data is loaded, so the node-wide listeners are in place by then. If
    // init fails, the load is not attempted.
    auto* node = new SpineAnimation();
    return engine::autoreleaseIfInitialised(node, node->init() && initialise(node));
}

SpineAnimation* SpineAnimation::create() {
    return createWith([](SpineAnimation*) { return true; });
}

SpineAnimation* SpineAnimation::createWithData(spSkeletonData* data, bool ownsData) {
    return createWith([&](SpineAnimation* node) { return node->initWithData(data, ownsData); });
}

SpineAnimation* SpineAnimation::createWithJsonFile(const std::string& skeletonFile, spAtlas* atlas, float scale) {
    return createWith([&](SpineAnimation* node) { return node->initWithJsonFile(skeletonFile, atlas, scale); });
}

SpineAnimation* SpineAnimation::createWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                   float scale) {
    return createWith([&](SpineAnimation* node) { return node->initWithJsonFile(skeletonFile, atlasFile, scale); });
}

SpineAnimation* SpineAnimation::createWithBinaryFile(const std::string& skeletonFile, spAtlas* atlas, float scale) {
    return createWith([&](SpineAnimation* node) { return node->initWithBinaryFile(skeletonFile, atlas, scale); });
}

SpineAnimation* SpineAnimation::createWithBinaryFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                     float scale) {
    return createWith([&](SpineAnimation* node) { return node->initWithBinaryFile(skeletonFile, atlasFile, scale); });
}

bool SpineAnimation::init() {
    if (!SkeletonAnimation::init()) return false;
    setListener();
    return true;
}

void SpineAnimation::setListener() {
    // The lambda reads the member when the event arrives, so replacing a callback needs no new
    // listener.
    setStartListener([this](spTrackEntry*) { call(m_onStart); });
    setInterruptListener([this](spTrackEntry*) { call(m_onInterrupt); });
    setEndListener([this](spTrackEntry*) { call(m_onEnd); });
    setDisposeListener([this](spTrackEntry*) { call(m_onDispose); });
    setCompleteListener([this](spTrackEntry*) {
        QLOG("complete animation");
        call(m_onComplete);
    });
    setEventListener([this](spTrackEntry*, const engine::SkeletonEvent&) { call(m_onEvent); });
}

spTrackEntry* SpineAnimation::setAnimation(int track, const std::string& name, bool loop, float completeDelay) {
    m_completeDelay = completeDelay;
    spTrackEntry* entry = SkeletonAnimation::setAnimation(track, name, loop);
    // Listeners belong to one entry, so each new entry needs its own set. A null entry is skipped
    // and passed on to the caller.
    setTrackListener(entry);
    return entry;
}

spTrackEntry* SpineAnimation::addAnimation(int track, const std::string& name, bool loop, float delay,
                                           float completeDelay) {
    m_completeDelay = completeDelay;
    spTrackEntry* entry = SkeletonAnimation::addAnimation(track, name, loop, delay);
    setTrackListener(entry);
    return entry;
}

void SpineAnimation::setTrackListener(spTrackEntry* entry) {
    if (!entry) return;
    setTrackStartListener(entry, [this](spTrackEntry*) { call(m_onTrackStart); });
    setTrackInterruptListener(entry, [this](spTrackEntry*) {
        // Without this reset, an animation that replaces the current one during the pause would
        // first have to sit out the rest of the old delay.
        m_delayLeft = 0;
        call(m_onTrackInterrupt);
    });
    setTrackEndListener(entry, [this](spTrackEntry*) { call(m_onTrackEnd); });
    setTrackDisposeListener(entry, [this](spTrackEntry*) { call(m_onTrackDispose); });
    setTrackCompleteListener(entry, [this](spTrackEntry* completed) {
        QLOG("track complete animation %d", completed->getTrackIndex());
        // Completions on other tracks leave a running countdown alone. The countdown is set before
        // the callback, so the callback can already read it through getDelayLeft.
        if (completed->getTrackIndex() == kDelayedTrack) m_delayLeft = m_completeDelay;
        call(m_onTrackComplete);
    });
    setTrackEventListener(entry, [this](spTrackEntry*, const engine::SkeletonEvent&) { call(m_onTrackEvent); });
}

void SpineAnimation::pause() { m_paused = true; }

void SpineAnimation::resume() { m_paused = false; }

void SpineAnimation::update(float dt) {
    // Tested before the countdown, so a paused node keeps its remaining delay.
    if (m_paused) return;
    if (m_delayLeft > 0) {
        m_delayLeft -= dt;
        // The frame that ends the delay is used up whole. With 0.5 left and frames of 0.3, the
        // values are 0.2 and then 0; the skeleton moves again on the third frame, and the extra
        // 0.1 is not carried over.
        if (m_delayLeft < 0) m_delayLeft = 0;
        return;
    }
    SkeletonAnimation::update(dt);
}

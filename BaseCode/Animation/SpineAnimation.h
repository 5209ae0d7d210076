/*
 * Adds factories, a pause switch and replaceable callbacks to a skeleton node. The factories run
 * init, which installs the node-wide listeners, and then load the skeleton data if there is any.
 * setAnimation and addAnimation start or queue an entry and attach the track listeners to it. The
 * owner calls the setters at any time, before or after playing starts.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/skeletal/SkeletonAnimation.h"

// A skeleton node that can be paused, stands still for a while after each completed loop of
// track 1, and reports its state and track notifications to optional callbacks.
class SpineAnimation : public engine::SkeletonAnimation {
public:
    static SpineAnimation* create();
    static SpineAnimation* createWithData(spSkeletonData* data, bool ownsData);
    static SpineAnimation* createWithJsonFile(const std::string& skeletonFile, spAtlas* atlas, float scale);
    static SpineAnimation* createWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile,
                                              float scale);
    static SpineAnimation* createWithBinaryFile(const std::string& skeletonFile, spAtlas* atlas, float scale);
    static SpineAnimation* createWithBinaryFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                float scale);

    bool init() override;
    void setListener();
    // completeDelay: seconds to stand still each time an entry of track 1 completes.
    spTrackEntry* setAnimation(int track, const std::string& name, bool loop, float completeDelay);
    // delay goes to the base class for the queued entry. completeDelay replaces the stored value
    // at once, even while an earlier entry is still playing.
    spTrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay, float completeDelay);
    // Called by setAnimation and addAnimation for their new entry; null is accepted.
    void setTrackListener(spTrackEntry* entry);
    void pause();
    void resume();
    void update(float dt) override;

    // Each setter replaces the previous callback, and an empty function switches that notification
    // off.
    void setStartCallback(std::function<void()> callback) { m_onStart = std::move(callback); }
    void setInterruptCallback(std::function<void()> callback) { m_onInterrupt = std::move(callback); }
    void setEndCallback(std::function<void()> callback) { m_onEnd = std::move(callback); }
    void setDisposeCallback(std::function<void()> callback) { m_onDispose = std::move(callback); }
    void setCompleteCallback(std::function<void()> callback) { m_onComplete = std::move(callback); }
    void setEventCallback(std::function<void()> callback) { m_onEvent = std::move(callback); }
    void setTrackStartCallback(std::function<void()> callback) { m_onTrackStart = std::move(callback); }
    void setTrackInterruptCallback(std::function<void()> callback) { m_onTrackInterrupt = std::move(callback); }
    void setTrackEndCallback(std::function<void()> callback) { m_onTrackEnd = std::move(callback); }
    void setTrackDisposeCallback(std::function<void()> callback) { m_onTrackDispose = std::move(callback); }
    void setTrackCompleteCallback(std::function<void()> callback) { m_onTrackComplete = std::move(callback); }
    void setTrackEventCallback(std::function<void()> callback) { m_onTrackEvent = std::move(callback); }

    bool isPaused() const { return m_paused; }
    // Seconds of standing still that remain, or 0 when no delay is running.
    float getDelayLeft() const { return m_delayLeft; }
    float getCompleteDelay() const { return m_completeDelay; }

protected:
    SpineAnimation() = default;

private:
    // The body is in the source file, which is enough because the factories that use it are
    // defined there too.
    template <typename Init>
    static SpineAnimation* createWith(Init initialise);
    static void call(const std::function<void()>& callback) {
        if (callback) callback();
    }

    bool m_paused = false;
    // One value for the whole node: the latest setAnimation or addAnimation call decides it,
    // whatever its track.
    float m_completeDelay = 0;
    // Never left below 0 by update, which treats anything above 0 as "stand still".
    float m_delayLeft = 0;
    std::function<void()> m_onStart, m_onInterrupt, m_onEnd, m_onDispose, m_onComplete, m_onEvent;
    // Fired just for entries that went through setTrackListener, in contrast to the node-wide
    // group above.
    std::function<void()> m_onTrackStart, m_onTrackInterrupt, m_onTrackEnd, m_onTrackDispose, m_onTrackComplete,
        m_onTrackEvent;
};

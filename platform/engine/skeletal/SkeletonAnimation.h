#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/skeletal/AnimationState.h"
#include "engine/skeletal/Skeleton.h"
#include "engine/skeletal/SkeletonAtlas.h"
#include "engine/skeletal/SkeletonData.h"

namespace engine {

class Texture2D;

// A skeleton of the JSON skeleton + text atlas format as a scene node: its animation state
// advances in update() (scheduled while the node is on the stage) and its slots are drawn in
// their fixed order around the node's origin. The content size is the skeleton's width and
// height from the file. Only the "default" skin exists.
class SkeletonAnimation : public Node {
public:
    using Listener = SkeletonListeners::Listener;
    using EventListener = SkeletonListeners::EventListener;

    static SkeletonAnimation* create();
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                 float scale = 1.0f);
    // The atlas stays the caller's and must outlive the node.
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonFile, SkeletonAtlas* atlas,
                                                 float scale = 1.0f);
    static SkeletonAnimation* createWithData(SkeletonData* data, bool ownsData = false);
    // Binary skeleton files are not part of the subset we read: always null (one log line).
    static SkeletonAnimation* createWithBinaryFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                   float scale = 1.0f);
    static SkeletonAnimation* createWithBinaryFile(const std::string& skeletonFile, SkeletonAtlas* atlas,
                                                   float scale = 1.0f);

    ~SkeletonAnimation() override;
    bool init() override;
    // The initialisations the create functions run after init(); false (one log line) when
    // the files are missing or malformed.
    bool initWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile, float scale = 1.0f);
    bool initWithJsonFile(const std::string& skeletonFile, SkeletonAtlas* atlas, float scale = 1.0f);
    bool initWithData(SkeletonData* data, bool ownsData = false);
    bool initWithBinaryFile(const std::string& skeletonFile, const std::string& atlasFile, float scale = 1.0f);
    bool initWithBinaryFile(const std::string& skeletonFile, SkeletonAtlas* atlas, float scale = 1.0f);

    bool hasSkeleton() const { return m_skeleton != nullptr; }
    Skeleton* getSkeleton() const { return m_skeleton.get(); }
    AnimationState* getState() const { return m_state.get(); }

    // Null when there is no skeleton or no such animation.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    void setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration);
    // Only "default" exists; other names are refused (false).
    bool setSkin(const std::string& skinName);
    void clearTracks();
    void clearTrack(int trackIndex = 0);
    TrackEntry* getCurrent(int trackIndex = 0) const;
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // The node's listeners hear every entry; an entry's own listeners hear only it (first).
    void setStartListener(Listener listener) { m_listeners.onStart = std::move(listener); }
    void setInterruptListener(Listener listener) { m_listeners.onInterrupt = std::move(listener); }
    void setEndListener(Listener listener) { m_listeners.onEnd = std::move(listener); }
    void setDisposeListener(Listener listener) { m_listeners.onDispose = std::move(listener); }
    void setCompleteListener(Listener listener) { m_listeners.onComplete = std::move(listener); }
    void setEventListener(EventListener listener) { m_listeners.onEvent = std::move(listener); }
    void setTrackStartListener(TrackEntry* entry, Listener listener);
    void setTrackInterruptListener(TrackEntry* entry, Listener listener);
    void setTrackEndListener(TrackEntry* entry, Listener listener);
    void setTrackDisposeListener(TrackEntry* entry, Listener listener);
    void setTrackCompleteListener(TrackEntry* entry, Listener listener);
    void setTrackEventListener(TrackEntry* entry, EventListener listener);

    void onEnter() override;
    void onExit() override;
    // Advances the animations by dt (times the time scale) and poses the skeleton.
    void update(float dt) override;
    void draw(Renderer& renderer, const VisitState& self) override;

protected:
    SkeletonAnimation() = default;

private:
    bool adopt(std::shared_ptr<const SkeletonData> data);

    std::shared_ptr<const SkeletonAtlas> m_ownedAtlas;
    std::shared_ptr<const SkeletonData> m_data;
    std::unique_ptr<Skeleton> m_skeleton;
    std::unique_ptr<AnimationState> m_state;
    std::vector<Texture2D*> m_pages;  // retained, one per atlas page
    float m_timeScale = 1.0f;
    SkeletonListeners m_listeners;
};

}  // namespace engine

// The names the skeleton runtime's interface is known by.
using spTrackEntry = engine::TrackEntry;
using spSkeletonData = engine::SkeletonData;
using spAtlas = engine::SkeletonAtlas;

#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class ArmatureAnimationState;
class ArmatureDisplay;
struct ArmatureEvent;
}  // namespace engine

// Shows one armature. When an animation of it completes, the callback runs and the node
// removes itself. Without an armature (an unknown name) every operation does nothing.
class BaseAnimation : public engine::Node {
public:
    ~BaseAnimation() override;
    static constexpr int kDisplayTag = 100;
    static constexpr int kFogOpacity = 150;

    static BaseAnimation* create(const std::string& armatureName);

    bool init(const std::string& armatureName);
    void addListener();

    engine::ArmatureAnimationState* play(const std::string& name, int playTimes);
    // Plays once without the completion handling: the node stays and no callback runs.
    engine::ArmatureAnimationState* playAndStop(const std::string& name);
    engine::ArmatureAnimationState* gotoAndPlayByTime(const std::string& name, float time, int playTimes);
    engine::ArmatureAnimationState* gotoAndPlayByFrame(const std::string& name, unsigned int frame, int playTimes);
    engine::ArmatureAnimationState* gotoAndPlayByProgress(const std::string& name, float progress, int playTimes);
    void stop(const std::string& name);
    engine::ArmatureAnimationState* gotoAndStopByTime(const std::string& name, float time);
    engine::ArmatureAnimationState* gotoAndStopByFrame(const std::string& name, unsigned int frame);
    engine::ArmatureAnimationState* gotoAndStopByProgress(const std::string& name, float progress);
    bool isPlaying() const;
    bool isComplete() const;

    void setCallBack(const std::function<void()>& callback);
    void showFog();

    engine::ArmatureDisplay* getDisplay() const { return m_display; }

protected:
    BaseAnimation() = default;

private:
    // The engine's own init() stays declared beside this class's, not hidden by it, and private.
    using engine::Node::init;

    bool has(const std::string& name) const;
    void onComplete();
    void onFrameEvent(const engine::ArmatureEvent& event);

    engine::ArmatureDisplay* m_display = nullptr;
    std::unique_ptr<std::function<void()>> m_callback;
};

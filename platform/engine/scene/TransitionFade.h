#pragma once
#include "engine/scene/Scene.h"

namespace engine {

// Replaces the running scene through a colour (black by default): the old scene fades out
// over the first half, the new one fades in over the second. The new scene enters when the
// fade begins; the old one leaves when it ends. Touches are not delivered meanwhile.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    ~TransitionFade() override;

    Scene* getInScene() const { return m_inScene; }
    Scene* getOutScene() const { return m_outScene; }
    float getDuration() const { return m_duration; }
    // The director hands over the scene being replaced, just before the fade enters.
    void setOutScene(Scene* scene);
    // Ends the fade now: the old scene leaves and the director switches to the new one.
    void finish();
    bool isFinished() const { return m_finished; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const VisitState& parent) override;

protected:
    TransitionFade() = default;

private:
    Scene* m_inScene = nullptr;
    Scene* m_outScene = nullptr;
    float m_duration = 0.0f;
    float m_elapsed = 0.0f;
    Color3B m_color;
    bool m_finished = false;
};

}  // namespace engine

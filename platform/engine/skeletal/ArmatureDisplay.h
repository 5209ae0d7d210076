#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/skeletal/Armature.h"
#include "engine/skeletal/ArmatureTextureAtlas.h"

namespace engine {

class Texture2D;

// An armature as a scene node, built by ArmatureFactory. Its animation advances in update()
// (scheduled while the node is on the stage); notifications go to the listeners registered
// for their type while event delivery is on (it is from the start). The armature's origin is
// the node's origin; its y-down space is flipped to the scene's y-up.
class ArmatureDisplay : public Node {
public:
    using EventListener = std::function<void(const ArmatureEvent& event)>;

    static ArmatureDisplay* create(std::unique_ptr<Armature> armature,
                                   std::shared_ptr<const ArmatureTextureAtlas> atlas);
    ~ArmatureDisplay() override;

    Armature* getArmature() const { return m_armature.get(); }
    ArmatureAnimation* getAnimation() const { return &m_armature->getAnimation(); }

    // `owner` groups listeners so that one owner can take back only its own.
    void addEventListener(const std::string& type, EventListener listener, const void* owner = nullptr);
    void removeEventListener(const std::string& type, const void* owner = nullptr);
    void removeEventListeners(const void* owner);
    bool hasEventListener(const std::string& type) const;
    void setEventsEnabled(bool enabled) { m_eventsEnabled = enabled; }
    bool isEventsEnabled() const { return m_eventsEnabled; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const VisitState& self) override;

protected:
    ArmatureDisplay() = default;
    bool initWithArmature(std::unique_ptr<Armature> armature, std::shared_ptr<const ArmatureTextureAtlas> atlas);

private:
    struct Registration {
        std::string type;
        EventListener listener;
        const void* owner;
    };
    void deliver(const ArmatureEvent& event);

    std::unique_ptr<Armature> m_armature;
    std::shared_ptr<const ArmatureTextureAtlas> m_atlas;
    Texture2D* m_texture = nullptr;
    std::vector<Registration> m_listeners;
    bool m_eventsEnabled = true;
};

}  // namespace engine

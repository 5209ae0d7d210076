#pragma once
#include <memory>
#include <vector>

#include "engine/skeletal/ArmatureAnimation.h"
#include "engine/skeletal/ArmatureDataSet.h"
#include "engine/skeletal/SkeletalTransform.h"

namespace engine {

// One armature built from its data: the pose of its bones and slots, driven by its animation.
// Transforms are in the armature's own space (y down); the display flips them for the scene.
class Armature {
public:
    struct Bone {
        ArmatureTransform local;
        SkeletalTransform world;
    };
    struct Slot {
        float alpha = 1;
        const ArmatureDisplayData* display = nullptr;
    };

    Armature(std::shared_ptr<const ArmatureDataSet> dataSet, const ArmatureData& data);

    const ArmatureData& data() const { return m_data; }
    ArmatureAnimation& getAnimation() { return m_animation; }
    const ArmatureAnimation& getAnimation() const { return m_animation; }

    // Moves the animation on (delivering its notifications), then poses the armature.
    void advanceTime(float dt);
    // Poses the armature at the animation's current time (the setup pose without one).
    void updatePose();

    const std::vector<Bone>& bones() const { return m_bones; }
    const std::vector<Slot>& slots() const { return m_slots; }
    // Where a slot's display lies: bone world × display local.
    SkeletalTransform displayTransform(size_t slot) const;

private:
    std::shared_ptr<const ArmatureDataSet> m_dataSet;  // keeps m_data alive
    const ArmatureData& m_data;
    ArmatureAnimation m_animation;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
};

}  // namespace engine

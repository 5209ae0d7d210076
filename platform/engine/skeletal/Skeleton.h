#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/skeletal/SkeletalTransform.h"
#include "engine/skeletal/SkeletonData.h"

namespace engine {

// The current pose of a skeleton: each bone's local values and world transform, each slot's
// attachment and colour. Animations write into it; nothing resets it between frames, so a
// finished animation leaves its last pose in place.
class Skeleton {
public:
    struct Bone {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        SkeletalTransform world;
    };
    struct Slot {
        const SkeletonRegionAttachment* attachment = nullptr;
        SkeletonColor color;
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void updateWorldTransform();

    const SkeletonData& data() const { return *m_data; }
    std::shared_ptr<const SkeletonData> sharedData() const { return m_data; }
    std::vector<Bone>& bones() { return m_bones; }
    const std::vector<Bone>& bones() const { return m_bones; }
    std::vector<Slot>& slots() { return m_slots; }
    const std::vector<Slot>& slots() const { return m_slots; }
    const Bone* findBone(const std::string& name) const;
    // The attachment's placement in skeleton space (bone world × attachment local).
    SkeletalTransform attachmentTransform(size_t slot) const;

private:
    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
};

}  // namespace engine

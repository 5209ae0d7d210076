/*
 * Keeps the changing pose of a skeleton apart from its shared, constant data. Local bone values
 * and slots are reset from the setup data or written from outside through bones() and slots().
 * After bone changes updateWorldTransform() must run before world transforms or attachment
 * placements are read. Bones and slots have the same indices here as in the data.
 */
#include "engine/skeletal/Skeleton.h"

namespace engine {

// m_data is declared before the two arrays, so it is already set when their sizes are read from
// it; `data` must not be null.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : m_data(std::move(data)), m_bones(m_data->bones.size()), m_slots(m_data->slots.size()) {
    setToSetupPose();
    updateWorldTransform();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (size_t i = 0; i < m_bones.size(); ++i) {
        const SkeletonBoneData& setup = m_data->bones[i];
        m_bones[i].x = setup.x;
        m_bones[i].y = setup.y;
        m_bones[i].rotation = setup.rotation;
        m_bones[i].scaleX = setup.scaleX;
        m_bones[i].scaleY = setup.scaleY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const SkeletonSlotData& setup = m_data->slots[i];
        m_slots[i].color = setup.color;
        m_slots[i].attachment =
            setup.attachment.empty() ? nullptr : m_data->findAttachment(static_cast<int>(i), setup.attachment);
    }
}

void Skeleton::updateWorldTransform() {
    // One pass is enough only because a parent stands before its children, so its world transform
    // is already fresh. A parent at x 10 turned by 90 degrees puts a child with local x 5 at (10,
    // 5).
    for (size_t i = 0; i < m_bones.size(); ++i) {
        Bone& bone = m_bones[i];
        const SkeletalTransform local =
            SkeletalTransform::make(bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY);
        const int parent = m_data->bones[i].parent;
        bone.world = parent < 0 ? local : m_bones[static_cast<size_t>(parent)].world * local;
    }
}

const Skeleton::Bone* Skeleton::findBone(const std::string& name) const {
    const int index = m_data->findBone(name);
    return index < 0 ? nullptr : &m_bones[static_cast<size_t>(index)];
}

SkeletalTransform Skeleton::attachmentTransform(size_t slot) const {
    const SkeletonRegionAttachment* attachment = m_slots[slot].attachment;
    const Bone& bone = m_bones[static_cast<size_t>(m_data->slots[slot].bone)];
    // An empty slot still has a placement, that of its bone. `slot` itself is not range-checked.
    if (!attachment) return bone.world;
    return bone.world * SkeletalTransform::make(attachment->x, attachment->y, attachment->rotation, attachment->scaleX,
                                                attachment->scaleY);
}

}  // namespace engine

/*
 * Rebuilds an armature's pose from scratch whenever it is asked to: setup values first, then the
 * animation's timelines, then world matrices from parent to child. The animation object owns the
 * clock and supplies the current state; this code turns that state's time into transforms, alphas
 * and displays. Nothing carries over from the previous pose, so it can be recomputed at will.
 */
#include "engine/skeletal/Armature.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr double kEpsilon = 1e-6;

// The value of a key list at `time`: a key holds until the next one, or tweens towards it.
void sample(const std::vector<ArmatureKey>& keys, double time, float& x, float& y) {
    size_t index = 0;
    while (index + 1 < keys.size() && keys[index + 1].time <= time + kEpsilon) ++index;
    const ArmatureKey& key = keys[index];
    x = key.x;
    y = key.y;
    // The key's value is held when tweening is off, at the last key, and before the key's own
    // time, which covers times ahead of the first key.
    if (!key.tween || index + 1 >= keys.size() || time <= key.time) return;
    const ArmatureKey& next = keys[index + 1];
    const double span = next.time - key.time;
    // From x 0 at 1.0 s to x 10 at 2.0 s, time 1.25 gives a fraction of 0.25 and x 2.5.
    const float fraction = span <= 0 ? 1.0f : static_cast<float>(std::min(1.0, (time - key.time) / span));
    x += (next.x - key.x) * fraction;
    y += (next.y - key.y) * fraction;
}

SkeletalTransform toMatrix(const ArmatureTransform& transform) {
    return SkeletalTransform::make(transform.x, transform.y, transform.skX, transform.scX, transform.scY);
}
}  // namespace

// The data must belong to the data set passed along with it, since it is held by reference.
Armature::Armature(std::shared_ptr<const ArmatureDataSet> dataSet, const ArmatureData& data)
    : m_dataSet(std::move(dataSet)),
      m_data(data),
      m_animation(data, m_dataSet ? m_dataSet->frameRate : 24.0f),
      m_bones(data.bones.size()),
      m_slots(data.slots.size()) {
    updatePose();
}

void Armature::advanceTime(float dt) {
    // Listeners run during this call, so an animation they start already shows in the pose
    // computed next.
    m_animation.advanceTime(dt);
    updatePose();
}

void Armature::updatePose() {
    // Starting from the setup pose clears values that an earlier animation wrote and the present
    // one does not key.
    for (size_t i = 0; i < m_bones.size(); ++i) m_bones[i].local = m_data.bones[i].transform;
    for (size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i].alpha = m_data.slots[i].alpha;
        m_slots[i].display = m_data.displays[i].empty() ? nullptr : &m_data.displays[i].front();
    }
    if (const ArmatureAnimationState* state = m_animation.getState()) {
        const double time = state->getCurrentTime();
        for (const ArmatureBoneTimeline& timeline : state->animation().bones) {
            float x = 0, y = 0;
            sample(timeline.keys, time, x, y);
            ArmatureTransform& local = m_bones[static_cast<size_t>(timeline.bone)].local;
            const ArmatureTransform& setup = m_data.bones[static_cast<size_t>(timeline.bone)].transform;
            switch (timeline.kind) {
                case ArmatureBoneTimeline::Kind::Translate:
                    local.x = setup.x + x;
                    local.y = setup.y + y;
                    break;
                case ArmatureBoneTimeline::Kind::Rotate: local.skX = setup.skX + x; break;
                case ArmatureBoneTimeline::Kind::Scale:
                    // Scale keys are factors: setup scale 2 with key 1.5 gives 3.
                    local.scX = setup.scX * x;
                    local.scY = setup.scY * y;
                    break;
            }
        }
        for (const ArmatureSlotTimeline& timeline : state->animation().slots) {
            float alpha = 1, unused = 0;
            sample(timeline.alphaKeys, time, alpha, unused);
            m_slots[static_cast<size_t>(timeline.slot)].alpha = std::clamp(alpha, 0.0f, 1.0f);
        }
    }
    for (size_t i = 0; i < m_bones.size(); ++i) {
        const int parent = m_data.bones[i].parent;
        const SkeletalTransform local = toMatrix(m_bones[i].local);
        // Bones must be listed after their parents, because the parent's world matrix has to be
        // ready here.
        m_bones[i].world = parent < 0 ? local : m_bones[static_cast<size_t>(parent)].world * local;
    }
}

SkeletalTransform Armature::displayTransform(size_t slot) const {
    const SkeletalTransform& bone = m_bones[static_cast<size_t>(m_data.slots[slot].bone)].world;
    const ArmatureDisplayData* display = m_slots[slot].display;
    return display ? bone * toMatrix(display->transform) : bone;
}

}  // namespace engine

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Result.h"

namespace engine {

// Position, rotation (skX, degrees, clockwise) and scale in the armature's own space, whose
// y axis points down.
struct ArmatureTransform {
    float x = 0, y = 0, skX = 0, scX = 1, scY = 1;
};

struct ArmatureBoneData {
    std::string name;
    int parent = -1;
    ArmatureTransform transform;
};

struct ArmatureSlotData {
    std::string name;
    int bone = 0;
    float alpha = 1;
};

struct ArmatureDisplayData {
    std::string region;  // the texture region's name
    ArmatureTransform transform;
};

// One key: it starts at `time` (seconds; `frame` in frames) and holds, or tweens linearly to
// the next key when `tween` is set. Rotate keys keep the angle in `x`, alpha keys in `x`.
struct ArmatureKey {
    int frame = 0;
    float time = 0;
    float x = 0, y = 0;
    bool tween = false;
};

struct ArmatureBoneTimeline {
    enum class Kind { Translate, Rotate, Scale };
    int bone = 0;
    Kind kind = Kind::Translate;
    std::vector<ArmatureKey> keys;
};

struct ArmatureSlotTimeline {
    int slot = 0;
    std::vector<ArmatureKey> alphaKeys;
};

struct ArmatureFrameEvent {
    int frame = 0;
    float time = 0;
    std::string name;
};

struct ArmatureAnimationData {
    std::string name;
    int durationFrames = 0;
    float duration = 0;  // seconds
    int playTimes = 1;   // 0: for ever
    std::vector<ArmatureBoneTimeline> bones;
    std::vector<ArmatureSlotTimeline> slots;
    std::vector<ArmatureFrameEvent> events;  // in time order
};

struct ArmatureData {
    std::string name;
    std::vector<ArmatureBoneData> bones;
    std::vector<ArmatureSlotData> slots;                     // in draw order
    std::vector<std::vector<ArmatureDisplayData>> displays;  // per slot; the first one is shown
    std::vector<ArmatureAnimationData> animations;

    int findBone(const std::string& boneName) const;
    int findSlot(const std::string& slotName) const;
    const ArmatureAnimationData* findAnimation(const std::string& animationName) const;
};

// A skeleton data file of the armature format: a named set of armatures.
class ArmatureDataSet {
public:
    // A failure naming the file and the member when anything is wrong.
    // `scale` multiplies every length.
    static Result<std::unique_ptr<ArmatureDataSet>> load(const std::string& file, float scale);
    static Result<std::unique_ptr<ArmatureDataSet>> parse(const std::string& file, const std::string& text,
                                                          float scale);

    std::string name;
    float frameRate = 24;
    std::vector<ArmatureData> armatures;

    const ArmatureData* findArmature(const std::string& armatureName) const;
    std::vector<std::string> armatureNames() const;
};

}  // namespace engine

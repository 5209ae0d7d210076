#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/skeletal/SkeletonAtlas.h"

namespace engine {

struct SkeletonColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const SkeletonColor&) const = default;
};

struct SkeletonBoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SkeletonSlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // empty: nothing shown
    SkeletonColor color;
};

struct SkeletonRegionAttachment {
    std::string name;
    std::string region;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    const SkeletonAtlas::Region* atlasRegion = nullptr;
};

struct SkeletonEventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One key of a bone timeline. For rotate keys only `x` is used (the angle).
struct SkeletonBoneKey {
    float time = 0;
    float x = 0, y = 0;
    bool stepped = false;
};

struct SkeletonBoneTimeline {
    enum class Kind { Translate, Rotate, Scale };
    int bone = 0;
    Kind kind = Kind::Translate;
    std::vector<SkeletonBoneKey> keys;
};

struct SkeletonAttachmentKey {
    float time = 0;
    std::string name;  // empty: hide the slot
};

struct SkeletonColorKey {
    float time = 0;
    SkeletonColor color;
    bool stepped = false;
};

struct SkeletonSlotTimeline {
    int slot = 0;
    std::vector<SkeletonAttachmentKey> attachments;
    std::vector<SkeletonColorKey> colors;
};

struct SkeletonEventKey {
    float time = 0;
    int event = 0;  // index into SkeletonData::events
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<SkeletonBoneTimeline> bones;
    std::vector<SkeletonSlotTimeline> slots;
    std::vector<SkeletonEventKey> events;  // sorted by time
};

// A skeleton file read with its atlas: the setup pose, the "default" skin and the animations.
class SkeletonData {
public:
    // A failure naming the file and the member when anything is wrong.
    // `scale` multiplies every length (positions, sizes, translations).
    static Result<std::unique_ptr<SkeletonData>> loadJson(const std::string& file,
                                                          std::shared_ptr<const SkeletonAtlas> atlas, float scale);
    static Result<std::unique_ptr<SkeletonData>> parseJson(const std::string& file, const std::string& text,
                                                           std::shared_ptr<const SkeletonAtlas> atlas, float scale);

    float width = 0, height = 0;
    std::vector<SkeletonBoneData> bones;
    std::vector<SkeletonSlotData> slots;
    // slot index -> attachment name -> attachment, of the "default" skin
    std::vector<std::map<std::string, SkeletonRegionAttachment>> defaultSkin;
    std::vector<SkeletonEventData> events;
    std::vector<SkeletonAnimationData> animations;

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    int findEvent(const std::string& name) const;
    const SkeletonAnimationData* findAnimation(const std::string& name) const;
    const SkeletonRegionAttachment* findAttachment(int slot, const std::string& name) const;
    const SkeletonAtlas* atlas() const { return m_atlas.get(); }

private:
    std::shared_ptr<const SkeletonAtlas> m_atlas;
};

}  // namespace engine

/*
 * Turns the JSON text of an armature file into an ArmatureDataSet in which parents, slots and
 * timelines refer to each other by index. A short-lived parser walks the JSON tree and fills the
 * set in place. Within an armature, bones are read first, then slots, skin and animations, since
 * the later parts look up names in the earlier ones. A broken rule surfaces as a JsonFormatError,
 * which parse turns into a Failure, so a caller gets either a whole set or an error text.
 */
#include "engine/skeletal/ArmatureDataSet.h"

#include "engine/io/FileUtils.h"
#include "engine/io/JsonReader.h"

namespace engine {
namespace {

// Only x and y are lengths, so only they take the scale: with scale 0.5, x 40 becomes 20 while skX
// 90 stays 90. A missing member gives the identity, with scX and scY 1 rather than 0.
ArmatureTransform parseTransform(const JsonReader& owner, float scale) {
    ArmatureTransform transform;
    auto value = owner.optionalMember("transform");
    if (!value) return transform;
    transform.x = static_cast<float>(value->getNumber("x", 0)) * scale;
    transform.y = static_cast<float>(value->getNumber("y", 0)) * scale;
    transform.skX = static_cast<float>(value->getNumber("skX", 0));
    transform.scX = static_cast<float>(value->getNumber("scX", 1));
    transform.scY = static_cast<float>(value->getNumber("scY", 1));
    return transform;
}

// Holds a reference to the caller's set and must not outlive it. The checks count on expected()
// throwing: the lines after them use the index or frame rate without testing again.
class ArmatureJsonParser {
public:
    ArmatureJsonParser(ArmatureDataSet& set, float scale) : m_set(set), m_scale(scale) {}

    void parse(const JsonReader& root) {
        m_set.name = root.getString("name");
        m_set.frameRate = static_cast<float>(root.getNumber("frameRate", 24));
        // Checked before any armature is read, because key, event and animation times are all
        // frame counts divided by this rate.
        if (m_set.frameRate <= 0) root.member("frameRate").expected("a positive number");
        for (const JsonReader& armature : root.member("armature").elements())
            m_set.armatures.push_back(parseArmature(armature));
        if (m_set.armatures.empty()) root.member("armature").expected("at least one armature");
    }

private:
    ArmatureData parseArmature(const JsonReader& value) {
        ArmatureData armature;
        armature.name = value.requireString("name");
        if (auto bones = value.optionalMember("bone")) {
            for (const JsonReader& bone : bones->elements()) {
                ArmatureBoneData data;
                data.name = bone.requireString("name");
                if (armature.findBone(data.name) >= 0) bone.member("name").expected("a bone name used once");
                if (bone.has("parent")) {
                    // The bone itself is not in the list yet, so only bones above it in the file
                    // can match. A parent's index is thus smaller than its child's, which rules
                    // out cycles and lets one pass in order meet parents first. A bone without
                    // this member keeps -1.
                    data.parent = armature.findBone(bone.requireString("parent"));
                    if (data.parent < 0) bone.member("parent").expected("the name of an earlier bone");
                }
                data.transform = parseTransform(bone, m_scale);
                armature.bones.push_back(data);
            }
        }
        if (auto slots = value.optionalMember("slot")) {
            for (const JsonReader& slot : slots->elements()) {
                ArmatureSlotData data;
                data.name = slot.requireString("name");
                data.bone = armature.findBone(slot.requireString("parent"));
                if (data.bone < 0) slot.member("parent").expected("the name of a bone");
                if (auto color = slot.optionalMember("color"))
                    data.alpha = static_cast<float>(color->getNumber("aM", 100)) / 100.0f;
                armature.slots.push_back(data);
            }
        }
        // Made before the skin is read, so that parseSkin can index by slot, and a slot the skin
        // leaves out has an empty list.
        armature.displays.resize(armature.slots.size());
        if (auto skins = value.optionalMember("skin")) {
            const auto all = skins->elements();
            // Only the first skin is used; further ones are ignored without an error.
            if (!all.empty()) parseSkin(all.front(), armature);
        }
        if (auto animations = value.optionalMember("animation")) {
            for (const JsonReader& animation : animations->elements())
                armature.animations.push_back(parseAnimation(animation, armature));
        }
        return armature;
    }

    void parseSkin(const JsonReader& skin, ArmatureData& armature) {
        auto slots = skin.optionalMember("slot");
        if (!slots) return;
        for (const JsonReader& slot : slots->elements()) {
            const int index = armature.findSlot(slot.requireString("name"));
            if (index < 0) slot.member("name").expected("the name of a slot");
            auto displays = slot.optionalMember("display");
            if (!displays) continue;
            for (const JsonReader& display : displays->elements()) {
                ArmatureDisplayData data;
                data.region = display.requireString("name");
                data.transform = parseTransform(display, m_scale);
                armature.displays[static_cast<size_t>(index)].push_back(data);
            }
        }
    }

    // Frame lists give each key's length; positions add up from frame 0.
    std::vector<ArmatureKey> parseKeys(const JsonReader& frames, ArmatureBoneTimeline::Kind kind, bool alpha) {
        // Durations become absolute starts: 10, 5 and 3 give keys at frames 0, 10 and 15, which at
        // 24 frames a second is 0, 0.417 and 0.625 seconds. The last duration moves no key. A
        // duration of 0 puts the next key on the same frame, and refusing negative ones keeps the
        // keys in time order.
        std::vector<ArmatureKey> keys;
        int position = 0;
        for (const JsonReader& frame : frames.elements()) {
            ArmatureKey key;
            key.frame = position;
            key.time = static_cast<float>(position) / m_set.frameRate;
            const int duration = frame.getInt("duration", 1);
            if (duration < 0) frame.member("duration").expected("a frame count of 0 or more");
            position += duration;
            // Only the presence of tweenEasing counts. The number is read and then dropped, so
            // different easing values give the same linear tween.
            key.tween = frame.has("tweenEasing");
            if (key.tween) frame.member("tweenEasing").asNumber();
            // Tested before kind, which means nothing for color frames. A frame without a value
            // counts as fully opaque.
            if (alpha) {
                auto value = frame.optionalMember("value");
                key.x = value ? static_cast<float>(value->getNumber("aM", 100)) / 100.0f : 1.0f;
            } else if (kind == ArmatureBoneTimeline::Kind::Rotate) {
                key.x = static_cast<float>(frame.getNumber("rotate", 0));
            } else {
                const bool isScale = kind == ArmatureBoneTimeline::Kind::Scale;
                // Scale keys are factors, default 1, and stay untouched by the file's scale;
                // translations are lengths, default 0, and take it.
                const float lengthScale = isScale ? 1.0f : m_scale;
                key.x = static_cast<float>(frame.getNumber("x", isScale ? 1 : 0)) * lengthScale;
                key.y = static_cast<float>(frame.getNumber("y", isScale ? 1 : 0)) * lengthScale;
            }
            keys.push_back(key);
        }
        return keys;
    }

    ArmatureAnimationData parseAnimation(const JsonReader& value, const ArmatureData& armature) {
        ArmatureAnimationData animation;
        animation.name = value.requireString("name");
        animation.durationFrames = value.getInt("duration", 0);
        if (animation.durationFrames < 0) value.member("duration").expected("a frame count of 0 or more");
        animation.duration = static_cast<float>(animation.durationFrames) / m_set.frameRate;
        animation.playTimes = value.getInt("playTimes", 1);
        if (animation.playTimes < 0) value.member("playTimes").expected("0 (for ever) or a positive count");
        if (auto bones = value.optionalMember("bone")) {
            for (const JsonReader& bone : bones->elements()) {
                const int index = armature.findBone(bone.requireString("name"));
                if (index < 0) bone.member("name").expected("the name of a bone");
                const std::pair<const char*, ArmatureBoneTimeline::Kind> kinds[] = {
                    {"translateFrame", ArmatureBoneTimeline::Kind::Translate},
                    {"rotateFrame", ArmatureBoneTimeline::Kind::Rotate},
                    {"scaleFrame", ArmatureBoneTimeline::Kind::Scale}};
                // Each frame list of a bone becomes its own timeline. Lists without frames are
                // dropped, so a stored timeline has at least one key.
                for (const auto& [member, kind] : kinds) {
                    auto frames = bone.optionalMember(member);
                    if (!frames) continue;
                    ArmatureBoneTimeline timeline{index, kind, parseKeys(*frames, kind, false)};
                    if (!timeline.keys.empty()) animation.bones.push_back(std::move(timeline));
                }
            }
        }
        if (auto slots = value.optionalMember("slot")) {
            for (const JsonReader& slot : slots->elements()) {
                const int index = armature.findSlot(slot.requireString("name"));
                if (index < 0) slot.member("name").expected("the name of a slot");
                auto frames = slot.optionalMember("colorFrame");
                if (!frames) continue;
                // The kind passed here is a filler: with alpha set, parseKeys never looks at it.
                ArmatureSlotTimeline timeline{index, parseKeys(*frames, ArmatureBoneTimeline::Kind::Translate, true)};
                if (!timeline.alphaKeys.empty()) animation.slots.push_back(std::move(timeline));
            }
        }
        if (auto frames = value.optionalMember("frame")) {
            // Events are stamped with the start of their frame, before its duration is added, and
            // frames without events still move the position. Frames lasting 12 and 6, with an
            // event on the second, put it at frame 12, or 0.5 seconds at 24 frames a second.
            int position = 0;
            for (const JsonReader& frame : frames->elements()) {
                if (auto events = frame.optionalMember("events")) {
                    for (const JsonReader& event : events->elements())
                        animation.events.push_back(
                            {position, static_cast<float>(position) / m_set.frameRate, event.requireString("name")});
                }
                const int duration = frame.getInt("duration", 1);
                if (duration < 0) frame.member("duration").expected("a frame count of 0 or more");
                position += duration;
            }
        }
        return animation;
    }

    ArmatureDataSet& m_set;
    float m_scale;
};

}  // namespace

Result<std::unique_ptr<ArmatureDataSet>> ArmatureDataSet::load(const std::string& file, float scale) {
    std::string text;
    if (FileUtils::getInstance()->getContents(file, text) != FileUtils::Status::OK)
        return Failure{file + ": cannot be read"};
    return parse(file, text, scale);
}

Result<std::unique_ptr<ArmatureDataSet>> ArmatureDataSet::parse(const std::string& file, const std::string& text,
                                                                float scale) {
    // On a format error the half-read set is freed here and the caller never sees it. Other
    // exception types are not caught.
    auto set = std::make_unique<ArmatureDataSet>();
    try {
        ArmatureJsonParser(*set, scale).parse(JsonReader::parse(file, text));
    } catch (const JsonFormatError& failure) {
        return Failure{failure.what()};
    }
    return set;
}

// The first match wins, as parsing does not refuse repeated armature names. The pointer leads into
// the vector, so it lasts only while the set lives and armatures is left unchanged.
const ArmatureData* ArmatureDataSet::findArmature(const std::string& armatureName) const {
    for (const ArmatureData& armature : armatures)
        if (armature.name == armatureName) return &armature;
    return nullptr;
}

std::vector<std::string> ArmatureDataSet::armatureNames() const {
    std::vector<std::string> names;
    for (const ArmatureData& armature : armatures) names.push_back(armature.name);
    return names;
}

// During parsing this sees only the bones added so far, which the parent check relies on.
int ArmatureData::findBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

int ArmatureData::findSlot(const std::string& slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

const ArmatureAnimationData* ArmatureData::findAnimation(const std::string& animationName) const {
    for (const ArmatureAnimationData& animation : animations)
        if (animation.name == animationName) return &animation;
    return nullptr;
}

}  // namespace engine

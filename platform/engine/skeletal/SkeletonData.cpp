/*
 * Turns skeleton JSON into a SkeletonData whose parts refer to each other by index, checking each
 * reference as it is read. loadJson() fetches the text and parseJson() runs a short-lived parser
 * that fills the data section by section, in an order where names are known before they are looked
 * up. A bad value is raised as a JsonFormatError from wherever it is found, and parseJson() turns
 * it into a failure, so callers get either complete data or a message. The find functions serve
 * the parser while it builds as well as later users.
 */
#include "engine/skeletal/SkeletonData.h"

#include <algorithm>
#include <cctype>

#include "engine/io/FileUtils.h"
#include "engine/io/JsonReader.h"

namespace engine {
namespace {

// Takes six or eight hex digits and gives channels from 0 to 1. "FF8000" becomes 1, 128/255 (about
// 0.502) and 0, with an alpha of 1 because the fourth pair is missing.
SkeletonColor parseColor(const JsonReader& value) {
    const std::string text = value.asString();
    const bool hex = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
    // Must come before stoi, whose own exceptions parseJson() does not catch. An empty text passes
    // the hex test but fails on its length.
    if (!hex || (text.size() != 8 && text.size() != 6)) value.expected("a colour \"RRGGBBAA\"");
    auto channel = [&](size_t index) {
        if (index * 2 >= text.size()) return 1.0f;
        return static_cast<float>(std::stoi(text.substr(index * 2, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(0), channel(1), channel(2), channel(3)};
}

// False, for a missing curve or "linear", means a plain linear key. Anything else, such as an
// array of curve points, is refused rather than played wrongly; expected() does not return, so no
// value is needed after it.
bool isStepped(const JsonReader& key) {
    auto curve = key.optionalMember("curve");
    if (!curve) return false;
    if (curve->value().IsString() && curve->asString() == "stepped") return true;
    if (curve->value().IsString() && curve->asString() == "linear") return false;
    curve->expected("\"stepped\" or no curve");
}

// Keys must come in time order; the animation lasts until the latest one.
float keyTime(const JsonReader& key, float previous, float& duration) {
    // A missing time counts as 0, which suits a first key. Equal times are allowed: after a key at
    // 0.5 another 0.5 passes, but 0.4 is refused.
    const float time = static_cast<float>(key.getNumber("time", 0));
    if (time < 0 || time < previous) key.member("time").expected("a time not before the previous key's");
    // The duration is shared by all timelines of an animation, so timelines ending at 0.8 and 1.2
    // give 1.2.
    duration = std::max(duration, time);
    return time;
}

// Fills a SkeletonData it only borrows, as it does the atlas, which may be null. The scale applies
// to lengths alone.
class SkeletonJsonParser {
public:
    SkeletonJsonParser(SkeletonData& data, const SkeletonAtlas* atlas, float scale)
        : m_data(data), m_atlas(atlas), m_scale(scale) {}

    void parse(const JsonReader& root) {
        if (auto skeleton = root.optionalMember("skeleton")) {
            m_data.width = static_cast<float>(skeleton->getNumber("width", 0)) * m_scale;
            m_data.height = static_cast<float>(skeleton->getNumber("height", 0)) * m_scale;
        }
        // The order from here on matters: slots look up bones, skins look up slots, and animations
        // look up bones, slots, attachments and events. Moving a section ahead of one it needs
        // would make valid names fail.
        parseBones(root.member("bones"));
        if (auto slots = root.optionalMember("slots")) parseSlots(*slots);
        // One entry per slot, made even when the file has no skins. parseSkins() indexes this list
        // by slot without growing it.
        m_data.defaultSkin.resize(m_data.slots.size());
        if (auto skins = root.optionalMember("skins")) parseSkins(*skins);
        // Slots name their setup attachments before the skins that define them have been read, so
        // the names can only be checked now.
        checkSetupAttachments(root);
        if (auto events = root.optionalMember("events")) parseEvents(*events);
        if (auto animations = root.optionalMember("animations")) parseAnimations(*animations);
    }

private:
    void parseBones(const JsonReader& bones) {
        for (const JsonReader& bone : bones.elements()) {
            SkeletonBoneData data;
            data.name = bone.requireString("name");
            // Looked up before the bone is added, so it cannot find itself.
            if (m_data.findBone(data.name) >= 0) bone.member("name").expected("a bone name used once");
            if (bone.has("parent")) {
                // Only bones already read can be found, so a parent's index is always lower than
                // its child's. That rules out cycles and lets one forward pass over the bones meet
                // each parent first.
                data.parent = m_data.findBone(bone.requireString("parent"));
                if (data.parent < 0) bone.member("parent").expected("the name of an earlier bone");
            } else if (!m_data.bones.empty()) {
                bone.expected("a \"parent\" (only the first bone is the root)");
            }
            // Positions and length take the load scale; rotation and the scale factors do not. At
            // a scale of 0.5 an x of 100 becomes 50, while a scaleX of 2 stays 2.
            data.x = static_cast<float>(bone.getNumber("x", 0)) * m_scale;
            data.y = static_cast<float>(bone.getNumber("y", 0)) * m_scale;
            data.rotation = static_cast<float>(bone.getNumber("rotation", 0));
            data.scaleX = static_cast<float>(bone.getNumber("scaleX", 1));
            data.scaleY = static_cast<float>(bone.getNumber("scaleY", 1));
            data.length = static_cast<float>(bone.getNumber("length", 0)) * m_scale;
            m_data.bones.push_back(data);
        }
        if (m_data.bones.empty()) bones.expected("at least one bone");
    }

    void parseSlots(const JsonReader& slots) {
        for (const JsonReader& slot : slots.elements()) {
            SkeletonSlotData data;
            data.name = slot.requireString("name");
            if (m_data.findSlot(data.name) >= 0) slot.member("name").expected("a slot name used once");
            data.bone = m_data.findBone(slot.requireString("bone"));
            if (data.bone < 0) slot.member("bone").expected("the name of a bone");
            // Empty when the slot shows nothing in the setup pose.
            data.attachment = slot.getString("attachment");
            if (auto color = slot.optionalMember("color")) data.color = parseColor(*color);
            m_data.slots.push_back(data);
        }
    }

    void parseSkins(const JsonReader& skins) {
        auto skin = skins.optionalMember("default");
        if (!skin) return;
        for (const auto& [slotName, attachments] : skin->members()) {
            const int slot = m_data.findSlot(slotName);
            if (slot < 0) attachments.fail("no slot of this name");
            for (const auto& [attachmentName, attachment] : attachments.members()) {
                SkeletonRegionAttachment data;
                data.name = attachmentName;
                // The attachment's key doubles as the region name unless "name" gives another, so
                // several attachments can share one picture.
                data.region = attachment.getString("name", attachmentName);
                data.atlasRegion = m_atlas ? m_atlas->findRegion(data.region) : nullptr;
                // With an atlas, an unknown region is an error. Without one the attachment is kept
                // with a null region, so the data can still be loaded and animated.
                if (m_atlas && !data.atlasRegion) attachment.fail("region \"" + data.region + "\" is not in the atlas");
                const float regionWidth = data.atlasRegion ? static_cast<float>(data.atlasRegion->originalWidth) : 0;
                const float regionHeight = data.atlasRegion ? static_cast<float>(data.atlasRegion->originalHeight) : 0;
                data.x = static_cast<float>(attachment.getNumber("x", 0)) * m_scale;
                data.y = static_cast<float>(attachment.getNumber("y", 0)) * m_scale;
                data.rotation = static_cast<float>(attachment.getNumber("rotation", 0));
                data.scaleX = static_cast<float>(attachment.getNumber("scaleX", 1));
                data.scaleY = static_cast<float>(attachment.getNumber("scaleY", 1));
                data.width = static_cast<float>(attachment.getNumber("width", regionWidth)) * m_scale;
                data.height = static_cast<float>(attachment.getNumber("height", regionHeight)) * m_scale;
                m_data.defaultSkin[static_cast<size_t>(slot)][attachmentName] = data;
            }
        }
    }

    void checkSetupAttachments(const JsonReader& root) {
        for (size_t i = 0; i < m_data.slots.size(); ++i) {
            const std::string& name = m_data.slots[i].attachment;
            if (!name.empty() && !m_data.findAttachment(static_cast<int>(i), name))
                root.member("slots")
                    .elements()[i]
                    .member("attachment")
                    .expected("an attachment of the slot in the default skin");
        }
    }

    void parseEvents(const JsonReader& events) {
        for (const auto& [name, event] : events.members()) {
            SkeletonEventData data;
            data.name = name;
            // These values are the defaults for animation keys that fire the event without giving
            // their own.
            data.intValue = event.getInt("int", 0);
            data.floatValue = static_cast<float>(event.getNumber("float", 0));
            data.stringValue = event.getString("string");
            m_data.events.push_back(data);
        }
    }

    void parseAnimations(const JsonReader& animations) {
        for (const auto& [name, animation] : animations.members()) {
            SkeletonAnimationData data;
            data.name = name;
            if (auto bones = animation.optionalMember("bones")) parseBoneTimelines(*bones, data);
            if (auto slots = animation.optionalMember("slots")) parseSlotTimelines(*slots, data);
            if (auto events = animation.optionalMember("events")) parseEventKeys(*events, data);
            m_data.animations.push_back(std::move(data));
        }
    }

    void parseBoneTimelines(const JsonReader& bones, SkeletonAnimationData& animation) {
        for (const auto& [boneName, timelines] : bones.members()) {
            const int bone = m_data.findBone(boneName);
            if (bone < 0) timelines.fail("no bone of this name");
            for (const auto& [kindName, keys] : timelines.members()) {
                SkeletonBoneTimeline timeline;
                timeline.bone = bone;
                if (kindName == "translate")
                    timeline.kind = SkeletonBoneTimeline::Kind::Translate;
                else if (kindName == "rotate")
                    timeline.kind = SkeletonBoneTimeline::Kind::Rotate;
                else if (kindName == "scale")
                    timeline.kind = SkeletonBoneTimeline::Kind::Scale;
                else
                    keys.expected("\"translate\", \"rotate\" or \"scale\"");
                const bool isScale = timeline.kind == SkeletonBoneTimeline::Kind::Scale;
                // Only translation is a length. Angles and scale factors must not change with the
                // load scale.
                const float lengthScale = timeline.kind == SkeletonBoneTimeline::Kind::Translate ? m_scale : 1.0f;
                // Restarts for each timeline, as keys are ordered only within their own list.
                float previous = 0;
                for (const JsonReader& key : keys.elements()) {
                    SkeletonBoneKey data;
                    data.time = previous = keyTime(key, previous, animation.duration);
                    if (timeline.kind == SkeletonBoneTimeline::Kind::Rotate) {
                        // A rotation has one value, kept in x; y is left at its default.
                        data.x = static_cast<float>(key.getNumber("angle", 0));
                    } else {
                        // A missing factor is 1 for scale and 0 for translation, the values that
                        // change nothing. A scale key with only an x of 2 thus gives 2 and 1.
                        data.x = static_cast<float>(key.getNumber("x", isScale ? 1 : 0)) * lengthScale;
                        data.y = static_cast<float>(key.getNumber("y", isScale ? 1 : 0)) * lengthScale;
                    }
                    data.stepped = isStepped(key);
                    timeline.keys.push_back(data);
                }
                // Empty timelines are dropped, so code that plays bone timelines can count on a
                // first key.
                if (!timeline.keys.empty()) animation.bones.push_back(std::move(timeline));
            }
        }
    }

    void parseSlotTimelines(const JsonReader& slots, SkeletonAnimationData& animation) {
        for (const auto& [slotName, timelines] : slots.members()) {
            // One timeline per slot holds both kinds of key, unlike bones, which get one per kind.
            // It is added even when both lists are empty.
            SkeletonSlotTimeline timeline;
            timeline.slot = m_data.findSlot(slotName);
            if (timeline.slot < 0) timelines.fail("no slot of this name");
            for (const auto& [kindName, keys] : timelines.members()) {
                float previous = 0;
                if (kindName == "attachment") {
                    for (const JsonReader& key : keys.elements()) {
                        SkeletonAttachmentKey data;
                        data.time = previous = keyTime(key, previous, animation.duration);
                        data.name = key.getString("name");
                        // An empty name is valid and stands for no attachment. Other names are
                        // checked here, so playback need not deal with unknown ones.
                        if (!data.name.empty() && !m_data.findAttachment(timeline.slot, data.name))
                            key.member("name").expected("an attachment of the slot in the default skin");
                        timeline.attachments.push_back(data);
                    }
                } else if (kindName == "color") {
                    for (const JsonReader& key : keys.elements()) {
                        SkeletonColorKey data;
                        data.time = previous = keyTime(key, previous, animation.duration);
                        data.color = parseColor(key.member("color"));
                        data.stepped = isStepped(key);
                        timeline.colors.push_back(data);
                    }
                } else {
                    keys.expected("\"attachment\" or \"color\"");
                }
            }
            animation.slots.push_back(std::move(timeline));
        }
    }

    void parseEventKeys(const JsonReader& events, SkeletonAnimationData& animation) {
        float previous = 0;
        for (const JsonReader& key : events.elements()) {
            SkeletonEventKey data;
            data.time = previous = keyTime(key, previous, animation.duration);
            // Stored as an index, so playback needs no search by name.
            data.event = m_data.findEvent(key.requireString("name"));
            if (data.event < 0) key.member("name").expected("an event named in \"events\"");
            const SkeletonEventData& defaults = m_data.events[static_cast<size_t>(data.event)];
            // A key overrides each of the three values separately: one that gives only "int" keeps
            // the event's float and string.
            data.intValue = key.getInt("int", defaults.intValue);
            data.floatValue = static_cast<float>(key.getNumber("float", defaults.floatValue));
            data.stringValue = key.getString("string", defaults.stringValue);
            animation.events.push_back(data);
        }
    }

    SkeletonData& m_data;
    const SkeletonAtlas* m_atlas;
    float m_scale;
};

}  // namespace

Result<std::unique_ptr<SkeletonData>> SkeletonData::loadJson(const std::string& file,
                                                             std::shared_ptr<const SkeletonAtlas> atlas, float scale) {
    std::string text;
    if (FileUtils::getInstance()->getContents(file, text) != FileUtils::Status::OK)
        return Failure{file + ": cannot be read"};
    return parseJson(file, text, std::move(atlas), scale);
}

Result<std::unique_ptr<SkeletonData>> SkeletonData::parseJson(const std::string& file, const std::string& text,
                                                              std::shared_ptr<const SkeletonAtlas> atlas, float scale) {
    auto data = std::make_unique<SkeletonData>();
    // Set before parsing, because the attachments will point at regions inside this atlas and the
    // data must keep it alive for them.
    data->m_atlas = std::move(atlas);
    try {
        SkeletonJsonParser(*data, data->m_atlas.get(), scale).parse(JsonReader::parse(file, text));
    } catch (const JsonFormatError& failure) {
        // The half-filled data is freed here by its unique_ptr. Other exception types are not
        // caught.
        return Failure{failure.what()};
    }
    return data;
}

// Linear search, with -1 when the name is absent. The parser calls it on the partly built list,
// which is how it detects repeated names and parents that come too late.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findEvent(const std::string& name) const {
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer goes into the animations vector, so it holds only while the data lives and that list
// is unchanged.
const SkeletonAnimationData* SkeletonData::findAnimation(const std::string& name) const {
    for (const SkeletonAnimationData& animation : animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

const SkeletonRegionAttachment* SkeletonData::findAttachment(int slot, const std::string& name) const {
    // A slot of -1, as findSlot() returns for an unknown name, gives null here, so the two calls
    // can be chained.
    if (slot < 0 || static_cast<size_t>(slot) >= defaultSkin.size()) return nullptr;
    const auto& attachments = defaultSkin[static_cast<size_t>(slot)];
    auto it = attachments.find(name);
    return it == attachments.end() ? nullptr : &it->second;
}

}  // namespace engine

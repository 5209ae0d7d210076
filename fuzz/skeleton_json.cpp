// A skeleton file of the JSON skeleton format, then every animation it holds played on two
// tracks with mixes, queued entries and the pose applied each step.
#include "FuzzSupport.h"
#include "engine/skeletal/AnimationState.h"
#include "engine/skeletal/Skeleton.h"
#include "engine/skeletal/SkeletonData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The whole input is the file, so a shipped file is a valid seed; its checksum steers the playback.
    const unsigned sum = fuzz::checksum(data, size);
    const float mix = static_cast<float>(sum % 5) / 4;
    const int steps = 1 + static_cast<int>(sum % 32);
    const std::string text = fuzz::asText(data, size);
    auto parsed = engine::SkeletonData::parseJson("armature/fuzz/fuzz.json", text, nullptr, 1.0f);
    if (!parsed) {
        FUZZ_CHECK(parsed.error().rfind("armature/fuzz/fuzz.json", 0) == 0);
        return 0;
    }
    std::shared_ptr<const engine::SkeletonData> skeleton = std::move(parsed).value();
    engine::Skeleton pose(skeleton);
    engine::AnimationState state(skeleton);
    state.setDefaultMix(mix);
    int events = 0;
    state.setListener(
        [&events](engine::SkeletonEventType, engine::TrackEntry*, const engine::SkeletonEvent*) { ++events; });
    for (const auto& animation : skeleton->animations) {
        FUZZ_CHECK(skeleton->findAnimation(animation.name) != nullptr);
        state.setAnimation(0, animation.name, true);
        state.addAnimation(1, animation.name, false, mix);
        for (int i = 0; i < steps; ++i) {
            state.update(animation.duration / 7 + 1.0f / 60);
            state.apply(pose);
            pose.updateWorldTransform();
            for (size_t slot = 0; slot < pose.slots().size(); ++slot) pose.attachmentTransform(slot);
        }
    }
    state.clearTracks();
    pose.setToSetupPose();
    return 0;
}

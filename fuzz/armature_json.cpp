// A skeleton data file of the armature format, then every animation of every armature played
// for a few steps, stopped and placed by time, frame and progress.
#include "FuzzSupport.h"
#include "engine/skeletal/Armature.h"
#include "engine/skeletal/ArmatureDataSet.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The whole input is the file, so a shipped file is a valid seed; its checksum steers the playback.
    const unsigned sum = fuzz::checksum(data, size);
    const int playTimes = static_cast<int>(sum % 5) - 1;
    const int steps = 1 + static_cast<int>(sum % 32);
    const std::string text = fuzz::asText(data, size);
    auto parsed = engine::ArmatureDataSet::parse("armature/fuzz/fuzz_ske.json", text, 1.0f);
    if (!parsed) {
        FUZZ_CHECK(parsed.error().rfind("armature/fuzz/fuzz_ske.json", 0) == 0);
        return 0;
    }
    std::shared_ptr<const engine::ArmatureDataSet> dataSet = std::move(parsed).value();
    for (const auto& armatureData : dataSet->armatures) {
        FUZZ_CHECK(dataSet->findArmature(armatureData.name) != nullptr);
        engine::Armature armature(dataSet, armatureData);
        int events = 0;
        armature.getAnimation().setEventSink([&events](const engine::ArmatureEvent&) { ++events; });
        for (const auto& animation : armatureData.animations) {
            armature.getAnimation().play(animation.name, playTimes);
            for (int i = 0; i < steps; ++i) {
                armature.advanceTime(animation.duration / 5 + 1.0f / 60);
                for (size_t slot = 0; slot < armature.slots().size(); ++slot) armature.displayTransform(slot);
            }
            armature.getAnimation().gotoAndPlayByFrame(animation.name, static_cast<unsigned>(steps), playTimes);
            armature.advanceTime(1.0f / 60);
            armature.getAnimation().gotoAndStopByProgress(animation.name, 0.5f);
            armature.getAnimation().gotoAndPlayByTime(animation.name, animation.duration * 2, playTimes);
            armature.advanceTime(animation.duration + 1);
            armature.getAnimation().stop();
        }
        armature.getAnimation().play();
        armature.advanceTime(1.0f / 60);
    }
    return 0;
}

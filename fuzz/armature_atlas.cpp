// The texture-atlas data of the armature format.
#include "FuzzSupport.h"
#include "engine/skeletal/ArmatureTextureAtlas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

// Input that is refused must give an error that begins with the file name passed in.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed =
        engine::ArmatureTextureAtlas::parse("armature/fuzz/fuzz_tex.json", fuzz::asText(data, size), 1.0f);
    if (!parsed) {
        FUZZ_CHECK(parsed.error().rfind("armature/fuzz/fuzz_tex.json", 0) == 0);
        return 0;
    }
    const engine::ArmatureTextureAtlas* atlas = parsed.value().get();
    // Comparing addresses demands that the lookup return the stored region itself, not merely an
    // equal one.
    for (const auto& [name, region] : atlas->regions) FUZZ_CHECK(atlas->findRegion(name) == &region);
    return 0;
}

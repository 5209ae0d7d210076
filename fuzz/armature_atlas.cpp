// The texture-atlas data of the armature format.
#include "FuzzSupport.h"
#include "engine/skeletal/ArmatureTextureAtlas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto atlas =
        engine::ArmatureTextureAtlas::parse("armature/fuzz/fuzz_tex.json", fuzz::asText(data, size), 1.0f, &error);
    if (!atlas) {
        // A failed parse must name the file it was given at the start of its error text.
        FUZZ_CHECK(error.rfind("armature/fuzz/fuzz_tex.json", 0) == 0);
        return 0;
    }
    // Comparing addresses demands the stored region itself, not an equal copy or another region.
    for (const auto& [name, region] : atlas->regions) FUZZ_CHECK(atlas->findRegion(name) == &region);
    return 0;
}

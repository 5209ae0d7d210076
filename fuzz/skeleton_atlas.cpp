// The text atlas of the skeleton format: a good one gives pages and regions that point at a
// page; a bad one gives an error that names the file.
#include "FuzzSupport.h"
#include "engine/skeletal/SkeletonAtlas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed = engine::SkeletonAtlas::parse("armature/fuzz/fuzz.atlas", fuzz::asText(data, size));
    if (!parsed) {
        FUZZ_CHECK(parsed.error().rfind("armature/fuzz/fuzz.atlas", 0) == 0);
        return 0;
    }
    const engine::SkeletonAtlas* atlas = parsed.value().get();
    for (const auto& region : atlas->regions()) {
        FUZZ_CHECK(region.page >= 0 && static_cast<size_t>(region.page) < atlas->pages().size());
        FUZZ_CHECK(atlas->findRegion(region.name) != nullptr);
    }
    return 0;
}

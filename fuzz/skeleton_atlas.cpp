// The text atlas of the skeleton format: a good one gives pages and regions that point at a
// page; a bad one gives an error that names the file.
#include "FuzzSupport.h"
#include "engine/skeletal/SkeletonAtlas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto atlas = engine::SkeletonAtlas::parse("armature/fuzz/fuzz.atlas", fuzz::asText(data, size), &error);
    if (!atlas) {
        FUZZ_CHECK(error.rfind("armature/fuzz/fuzz.atlas", 0) == 0);
        return 0;
    }
    for (const auto& region : atlas->regions()) {
        FUZZ_CHECK(region.page >= 0 && static_cast<size_t>(region.page) < atlas->pages().size());
        FUZZ_CHECK(atlas->findRegion(region.name) != nullptr);
    }
    return 0;
}

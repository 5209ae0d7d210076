// A screen file: a good one becomes descriptions whose relative layout can be placed and a
// node tree built from the shipped pictures and fonts; a bad one gives one error that names
// the file.
#include <functional>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/RelativeLayout.h"
#include "engine/ui/ScreenFileParser.h"
#include "engine/ui/ScreenLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    engine::FileUtils::getInstance()->setResourceRoot(fuzz::sourcePath("assets"));
    return 0;
}

namespace {

void placeAll(const engine::ScreenNodeDescription& node, float parentWidth, float parentHeight, int depth) {
    engine::RelativeLayout::Box box;
    box.x = node.position[0];
    box.y = node.position[1];
    if (node.size) {
        box.width = (*node.size)[0];
        box.height = (*node.size)[1];
    }
    box.anchorX = node.anchor[0];
    box.anchorY = node.anchor[1];
    box.scaleX = node.scale[0];
    box.scaleY = node.scale[1];
    if (node.layout) box = engine::RelativeLayout::place(*node.layout, box, parentWidth, parentHeight);
    for (const auto& child : node.children) placeAll(child, box.width, box.height, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> warnings;
    const auto parsed = engine::ScreenFileParser::parse("res/Fuzz.csb", fuzz::asText(data, size), &warnings);
    if (!parsed) {
        FUZZ_CHECK(parsed.error().rfind("res/Fuzz.csb", 0) == 0);
        return 0;
    }
    const engine::ScreenFileDescription& screen = parsed.value();
    placeAll(screen.root, screen.designSize[0], screen.designSize[1], 0);
    (void)engine::ScreenLoader::build(screen, "res/Fuzz.csb");
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}

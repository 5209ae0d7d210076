/*
 * Reads the JSON of an atlas into a picture path and a map of named pixel rectangles. load fetches
 * the text and parse does the rest, turning a JsonFormatError into a Failure so that no
 * half-filled atlas gets out. findRegion then answers lookups by name.
 */
#include "engine/skeletal/ArmatureTextureAtlas.h"

#include "engine/io/FileUtils.h"
#include "engine/io/JsonReader.h"

namespace engine {

Result<std::unique_ptr<ArmatureTextureAtlas>> ArmatureTextureAtlas::load(const std::string& file, float scale) {
    std::string text;
    if (FileUtils::getInstance()->getContents(file, text) != FileUtils::Status::OK)
        return Failure{file + ": cannot be read"};
    return parse(file, text, scale);
}

Result<std::unique_ptr<ArmatureTextureAtlas>> ArmatureTextureAtlas::parse(const std::string& file,
                                                                          const std::string& text, float scale) {
    auto atlas = std::make_unique<ArmatureTextureAtlas>();
    try {
        const JsonReader root = JsonReader::parse(file, text);
        atlas->name = root.getString("name");
        // The picture is named relative to the data file: ui/hero.json with imagePath hero.png
        // gives ui/hero.png, and a file without a slash gives plain hero.png.
        const size_t slash = file.find_last_of('/');
        atlas->imageFile =
            (slash == std::string::npos ? "" : file.substr(0, slash + 1)) + root.requireString("imagePath");
        atlas->width = static_cast<float>(root.getNumber("width", 0));
        atlas->height = static_cast<float>(root.getNumber("height", 0));
        // Region sizes are divided by this, so a zero or negative scale becomes 1.
        atlas->scale = scale > 0 ? scale : 1.0f;
        for (const JsonReader& texture : root.member("SubTexture").elements()) {
            Region region;
            region.x = static_cast<float>(texture.requireNumber("x"));
            region.y = static_cast<float>(texture.requireNumber("y"));
            region.width = static_cast<float>(texture.requireNumber("width"));
            region.height = static_cast<float>(texture.requireNumber("height"));
            if (region.width < 0 || region.height < 0) texture.expected("a width and a height of 0 or more");
            // A repeated name replaces the earlier region.
            atlas->regions[texture.requireString("name")] = region;
        }
    } catch (const JsonFormatError& failure) {
        return Failure{failure.what()};
    }
    return atlas;
}

// The pointer leads into the map and lasts only while the atlas and that entry do.
const ArmatureTextureAtlas::Region* ArmatureTextureAtlas::findRegion(const std::string& regionName) const {
    auto it = regions.find(regionName);
    return it == regions.end() ? nullptr : &it->second;
}

}  // namespace engine
